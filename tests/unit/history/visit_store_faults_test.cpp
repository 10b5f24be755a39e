// A full disk, a power cut and a kill while visits are being recorded: a visit Record reported is
// never lost, a visit it refused is never half there, and the file stays sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "fault_vfs.h"
#include "history/visit_store.h"
#include "history_fixtures.h"
#include "raw_sqlite.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::ExpectSameVisit;
using test::FaultVfs;
using test::OpenReady;
using test::Patient;
using test::SampleVisit;
using test::TempDirectory;

const HistoryPatient kPatient = Patient("Ana", 1);

std::vector<Visit> RecordEarlier(VisitStore& store, int count) {
  std::vector<Visit> visits;
  for (int i = 0; i < count; ++i) {
    Visit visit = SampleVisit(kPatient, i);
    EXPECT_TRUE(store.Record(visit));
    visits.push_back(visit);
  }
  return visits;
}

// Every visit of `kept` is in the folder's history, whole, and SQLite finds the file sound.
void ExpectKept(const TempDirectory& folder, const std::vector<Visit>& kept) {
  if (!folder.Has("Historia.db")) {  // stopped before the file was made
    EXPECT_TRUE(kept.empty());
    return;
  }
  EXPECT_EQ(test::RawText(folder / "Historia.db", "PRAGMA integrity_check"), "ok");
  auto store = OpenReady(folder);
  ASSERT_NE(store, nullptr);
  for (const Visit& visit : kept) {
    const auto found = store->Find(visit.id);
    ASSERT_TRUE(found.has_value()) << "visit " << visit.id << " lost";
    ExpectSameVisit(*found, visit);
  }
}

// The disk fills at each write a recording makes in turn: the visit is refused whole, the earlier
// ones stay, and once there is room again the same visit is recorded.
TEST(VisitStoreFaults, AFullDiskLosesNeitherTheVisitNorTheEarlierOnes) {
  int writesOfARecording = 0;
  {
    TempDirectory folder;
    FaultVfs vfs;
    auto store = OpenReady(folder);
    RecordEarlier(*store, 3);
    vfs.FailWritesAfter(-1);
    Visit visit = SampleVisit(kPatient, 3);
    ASSERT_TRUE(store->Record(visit));
    writesOfARecording = vfs.Writes();
  }
  ASSERT_GT(writesOfARecording, 0);
  for (int allowed = 0; allowed < writesOfARecording; ++allowed) {
    SCOPED_TRACE("full after " + std::to_string(allowed) + " writes");
    TempDirectory folder;
    FaultVfs vfs;
    auto store = OpenReady(folder);
    const std::vector<Visit> earlier = RecordEarlier(*store, 3);
    vfs.FailWritesAfter(allowed);
    Visit visit = SampleVisit(kPatient, 3);
    EXPECT_FALSE(store->Record(visit));
    EXPECT_NE(store->LastError().find("full"), std::string::npos) << store->LastError();
    EXPECT_EQ(store->VisitsOf(kPatient).size(), 3u);
    vfs.FailWritesAfter(-1);
    ASSERT_TRUE(store->Record(visit)) << store->LastError();
    store.reset();
    std::vector<Visit> all = earlier;
    all.push_back(visit);
    ExpectKept(folder, all);
    EXPECT_EQ(OpenReady(folder)->VisitsOf(kPatient).size(), 4u);
  }
}

// The power goes at each write, truncation or sync in turn while visits are recorded; what the
// disk had not been told to keep is gone, and every visit reported recorded is there.
TEST(VisitStoreFaults, APowerCutKeepsEveryRecordedVisit) {
  int calls = 0;
  for (int cutAt = 1;; ++cutAt) {
    SCOPED_TRACE("power cut at call " + std::to_string(cutAt));
    TempDirectory folder;
    std::vector<Visit> recorded;
    bool cut = false;
    {
      FaultVfs vfs;
      vfs.CutPowerAt(cutAt);
      HistoryOpening opening;
      auto store = VisitStore::Open(folder.Path(), opening);
      for (int i = 0; store != nullptr && i < 4 && !vfs.PowerCut(); ++i) {
        Visit visit = SampleVisit(kPatient, i);
        if (store->Record(visit)) recorded.push_back(visit);
      }
      cut = vfs.PowerCut();
      store.reset();
      vfs.PowerBack();
    }
    ExpectKept(folder, recorded);
    if (!cut) break;  // past the last call of the run: every point was tried
    calls = cutAt;
  }
  EXPECT_GT(calls, 8);
}

// A child records visits and tells each one recorded through a pipe; it is killed at a moment
// drawn from a fixed seed, and every visit it told of must be there, whole, in a sound file.
TEST(VisitStoreFaults, AKillAtAnyMomentKeepsEveryRecordedVisit) {
  std::mt19937 draw(20261225);
  // A kill loses nothing the kernel was given: the syncs are passed over, here and in the child.
  FaultVfs vfs;
  vfs.PassOverSyncs();
  constexpr int kFolders = 12, kKillsPerFolder = 25;
  int kills = 0;
  std::size_t toldInAll = 0;
  for (int f = 0; f < kFolders; ++f) {
    TempDirectory folder;
    std::vector<Visit> told;
    int next = 0;
    for (int kill = 0; kill < kKillsPerFolder; ++kill, ++kills) {
      SCOPED_TRACE("folder " + std::to_string(f) + ", kill " + std::to_string(kill));
      int channel[2];
      ASSERT_EQ(::pipe(channel), 0);
      const int first = next;
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(channel[0]);
        HistoryOpening opening;
        auto store = VisitStore::Open(folder.Path(), opening);
        if (store == nullptr) ::_exit(3);
        for (int i = first;; ++i) {
          Visit visit = SampleVisit(kPatient, i);
          if (!store->Record(visit)) ::_exit(4);
          const std::int64_t said[2] = {visit.id, i};
          if (::write(channel[1], said, sizeof said) != sizeof said) ::_exit(5);
        }
      }
      ::close(channel[1]);
      // After a few recordings told (none: while the file is being made), at a moment within
      // the next one.
      auto hear = [&channel, &told, &next] {
        std::int64_t said[2];
        if (::read(channel[0], said, sizeof said) != sizeof said) return false;
        Visit visit = SampleVisit(kPatient, static_cast<int>(said[1]));
        visit.id = said[0];
        told.push_back(visit);
        next = static_cast<int>(said[1]) + 1;
        return true;
      };
      const int waitFor = std::uniform_int_distribution<int>(0, 2)(draw);
      for (int i = 0; i < waitFor && hear();) ++i;
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(draw)));
      ::kill(child, SIGKILL);
      while (hear()) {
      }
      ::close(channel[0]);
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
      ExpectKept(folder, told);
      if (HasFatalFailure()) return;
    }
    toldInAll += told.size();
  }
  // The kills fell among the recordings, not all before them.
  EXPECT_GT(toldInAll, static_cast<std::size_t>(kills));
}

}  // namespace
}  // namespace vermol
