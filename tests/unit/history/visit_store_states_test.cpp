// Files the store must not use as they are: links, other kinds, other owners, damaged, foreign or
// newer files, read-only folders. None is ever written, and the program works on without history.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "history/visit_store.h"
#include "history_fixtures.h"
#include "raw_sqlite.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::OpenReady;
using test::Patient;
using test::SampleVisit;
using test::TempDirectory;

HistoryOpening OpenState(const TempDirectory& folder) {
  HistoryOpening opening;
  auto store = VisitStore::Open(folder.Path(), opening);
  EXPECT_EQ(store == nullptr, opening.state == HistoryState::kRefused || opening.state == HistoryState::kDamaged);
  return opening;
}

// A history of three visits, closed.
void MakeHistory(const TempDirectory& folder) {
  auto store = OpenReady(folder);
  for (int i = 0; i < 3; ++i) {
    Visit visit = SampleVisit(Patient("Ana", 1), i);
    ASSERT_TRUE(store->Record(visit));
  }
}

TEST(VisitStoreStates, ALinkIsRefusedAndNothingIsWrittenThroughIt) {
  TempDirectory folder, elsewhere;
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "link to a file" : "dangling link");
    std::filesystem::remove(folder / "Historia.db");
    if (targetExists) elsewhere.Put("target", {1, 2, 3});
    else std::filesystem::remove(elsewhere / "target");
    std::filesystem::create_symlink(elsewhere / "target", folder / "Historia.db");
    const HistoryOpening opening = OpenState(folder);
    EXPECT_EQ(opening.state, HistoryState::kRefused);
    EXPECT_NE(opening.detail.find("link"), std::string::npos) << opening.detail;
    EXPECT_EQ(elsewhere.Get("target"), targetExists ? std::optional(std::vector<std::uint8_t>{1, 2, 3}) : std::nullopt);
  }
}

// SQLite writes its log, its index and its journal beside the file: a link there would be
// written through too.
TEST(VisitStoreStates, ALinkInPlaceOfTheLogIsRefused) {
  for (const std::string suffix : {"-wal", "-shm", "-journal"}) {
    SCOPED_TRACE(suffix);
    TempDirectory folder, elsewhere;
    MakeHistory(folder);
    elsewhere.Put("target", {});
    std::filesystem::create_symlink(elsewhere / "target", folder / ("Historia.db" + suffix));
    EXPECT_EQ(OpenState(folder).state, HistoryState::kRefused);
    EXPECT_EQ(elsewhere.Get("target")->size(), 0u);
  }
}

TEST(VisitStoreStates, AnythingButARegularFileIsRefused) {
  TempDirectory folder;
  std::filesystem::create_directory(folder / "Historia.db");
  EXPECT_EQ(OpenState(folder).state, HistoryState::kRefused);
  std::filesystem::remove(folder / "Historia.db");
  // A fifo would hold the program forever if it were opened.
  ASSERT_EQ(::mkfifo((folder / "Historia.db").c_str(), 0600), 0);
  EXPECT_EQ(OpenState(folder).state, HistoryState::kRefused);
}

TEST(VisitStoreStates, AFileOfAnotherOwnerIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  TempDirectory folder;
  MakeHistory(folder);
  const auto before = folder.Get("Historia.db");
  ASSERT_EQ(::chown((folder / "Historia.db").c_str(), 65534, 65534), 0);
  const HistoryOpening opening = OpenState(folder);
  EXPECT_EQ(opening.state, HistoryState::kRefused);
  EXPECT_NE(opening.detail.find("another user"), std::string::npos) << opening.detail;
  EXPECT_EQ(folder.Get("Historia.db"), before);
}

// Damage is reported in SQLite's words and the file is left byte for byte as it was, for whoever
// can mend it.
TEST(VisitStoreStates, ADamagedFileIsReportedAndLeftAsItWas) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {"not a database at all", [](std::vector<std::uint8_t>& b) { b.assign(5000, 'x'); }},
      {"its header scribbled", [](std::vector<std::uint8_t>& b) { std::fill_n(b.begin(), 16, 0xAA); }},
      {"a table's page scribbled", [](std::vector<std::uint8_t>& b) { std::fill(b.begin() + 4096 * 2 + 8, b.end(), 0x07); }},
      {"cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() / 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory folder;
    MakeHistory(folder);
    auto bytes = *folder.Get("Historia.db");
    ASSERT_GE(bytes.size(), 4096u * 4);
    c.spoil(bytes);
    folder.Put("Historia.db", bytes);
    ::chmod((folder / "Historia.db").c_str(), 0600);
    const HistoryOpening opening = OpenState(folder);
    EXPECT_EQ(opening.state, HistoryState::kDamaged);
    EXPECT_FALSE(opening.detail.empty());
    EXPECT_EQ(folder.Get("Historia.db"), bytes);
    EXPECT_FALSE(folder.Has("Historia.db-journal"));
  }
}

// Another program's database, or ours from a newer Vermol: refused, not taken over.
TEST(VisitStoreStates, AForeignOrNewerFileIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* what;
    const char* sql;  // run on a history of ours, or on a new file when it starts with '!'
    const char* said;
  };
  const Case cases[] = {
      {"another program's tables", "!CREATE TABLE agenda(day TEXT, who TEXT); INSERT INTO agenda VALUES ('lunes', 'Ana')",
       "another program"},
      {"another program's id", "PRAGMA application_id = 1234", "another program"},
      {"a newer schema", "PRAGMA user_version = 99", "newer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory folder;
    const std::string path = folder / "Historia.db";
    std::string sql = c.sql;
    if (sql.front() == '!') sql.erase(0, 1);
    else MakeHistory(folder);
    ASSERT_TRUE(test::RawExecute(path, sql));
    ::chmod(path.c_str(), 0600);
    const auto before = folder.Get("Historia.db");
    const HistoryOpening opening = OpenState(folder);
    EXPECT_EQ(opening.state, HistoryState::kRefused);
    EXPECT_NE(opening.detail.find(c.said), std::string::npos) << opening.detail;
    EXPECT_EQ(folder.Get("Historia.db"), before);
  }
}

// An empty file (made by hand, or by a kill before the first write) is a history yet to begin.
TEST(VisitStoreStates, AnEmptyFileBecomesAHistory) {
  TempDirectory folder;
  folder.Put("Historia.db", {});
  ::chmod((folder / "Historia.db").c_str(), 0600);
  auto store = OpenReady(folder);
  Visit visit = SampleVisit(Patient("Ana", 1), 1);
  EXPECT_TRUE(store->Record(visit));
}

// What a read-only folder gives, told from a child that cannot write it (root writes anywhere,
// so as root the child becomes nobody, and the folder is nobody's).
struct ReadOnlySight {
  HistoryState state;
  std::size_t visits;
  bool recorded;
};

ReadOnlySight SeeReadOnly(const TempDirectory& folder) {
  const bool root = ::geteuid() == 0;
  if (root) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
      EXPECT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
    EXPECT_EQ(::chown(folder.Path().c_str(), 65534, 65534), 0);
  }
  ::chmod(folder.Path().c_str(), 0555);
  int channel[2];
  EXPECT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    HistoryOpening opening;
    auto store = VisitStore::Open(folder.Path(), opening);
    ReadOnlySight sight{opening.state, 0, false};
    if (store != nullptr) {
      sight.visits = store->VisitsOf(Patient("Ana", 1)).size();
      Visit visit = SampleVisit(Patient("Ana", 1), 7);
      sight.recorded = store->Record(visit);
    }
    ::_exit(::write(channel[1], &sight, sizeof sight) == sizeof sight ? 0 : 4);
  }
  ::close(channel[1]);
  ReadOnlySight sight{HistoryState::kRefused, 0, true};
  EXPECT_EQ(::read(channel[0], &sight, sizeof sight), static_cast<ssize_t>(sizeof sight));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::chmod(folder.Path().c_str(), 0755);
  return sight;
}

TEST(VisitStoreStates, AReadOnlyFolderShowsTheHistoryAndWritesNothing) {
  {
    SCOPED_TRACE("with a history");
    TempDirectory folder;
    MakeHistory(folder);
    const auto before = folder.Get("Historia.db");
    const ReadOnlySight sight = SeeReadOnly(folder);
    EXPECT_EQ(sight.state, HistoryState::kReadOnly);
    EXPECT_EQ(sight.visits, 3u);
    EXPECT_FALSE(sight.recorded);
    EXPECT_EQ(folder.Get("Historia.db"), before);
  }
  {
    SCOPED_TRACE("without one");
    TempDirectory folder;
    const ReadOnlySight sight = SeeReadOnly(folder);
    EXPECT_EQ(sight.state, HistoryState::kReadOnly);
    EXPECT_EQ(sight.visits, 0u);
    EXPECT_FALSE(sight.recorded);
    EXPECT_FALSE(folder.Has("Historia.db"));
  }
}

// Listing and exporting only read: no file is made, and an existing one is not brought forward.
TEST(VisitStoreStates, OpeningToReadMakesNoFile) {
  TempDirectory folder;
  HistoryOpening opening;
  auto store = VisitStore::Open(folder.Path(), opening, HistoryAccess::kRead);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->ReadOnly());
  EXPECT_TRUE(store->AllVisits().empty());
  EXPECT_FALSE(folder.Has("Historia.db"));
}

}  // namespace
}  // namespace vermol
