// Damaged and unusual folders, as a power cut, a backup tool or a read-only disk leave them: the
// tool and the program must say the same of each, and none may lose a dossier or stop storing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "dossier_probe.h"
#include "dossier_start.h"
#include "run_tool.h"

namespace vermol {
namespace {

using test::DossierStart;
using test::MakeRecordFile;
using test::TempDirectory;
using Bytes = std::vector<std::uint8_t>;

const Bytes kTwo = MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"});
const Bytes kOlder = MakeRecordFile("2.7 (10.2004)", {"ALBA"});
const Bytes kForeign = MakeRecordFile("3.0", {"ALBA"});

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

test::ToolRun RunTool(const TempDirectory& dir, const std::string& args) {
  return test::RunToolToFiles(args + " --dir '" + dir.Path() + "'", dir / "out.txt", dir / "err.txt");
}

// Sets a file's modification time to a local date and time.
void Date(const TempDirectory& dir, std::string_view name, int year, int month, int day, int hour, int minute,
          int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0);
}

// Every folder a lost or emptied Dossiers.Vrm can leave beside a leftover Dossiers.New and a
// Dossiers.Bak: what the tool lists, the program loads, and an import stores on top of it.
TEST(DossierStates, TheToolAndTheProgramAgreeOnEveryLostFile) {
  const std::optional<Bytes> vrms[] = {std::nullopt, Bytes{}, Bytes(10, 'x'), Bytes(19, 'x')};
  const std::optional<Bytes> news[] = {std::nullopt, Bytes{}, Cut(kTwo, 30000), kTwo};
  const std::optional<Bytes> baks[] = {std::nullopt, kOlder, kForeign};
  for (const auto& vrm : vrms) {
    for (const auto& leftover : news) {
      for (const auto& bak : baks) {
        const auto layOut = [&](const TempDirectory& dir) {
          if (vrm) dir.Put("Dossiers.Vrm", *vrm);
          if (leftover) dir.Put("Dossiers.New", *leftover);
          if (bak) dir.Put("Dossiers.Bak", *bak);
        };
        SCOPED_TRACE("Dossiers.Vrm " + (vrm ? std::to_string(vrm->size()) + " bytes" : "missing") +
                     ", Dossiers.New " + (leftover ? std::to_string(leftover->size()) + " bytes" : "missing") +
                     ", Dossiers.Bak " + (!bak ? "missing" : *bak == kOlder ? "sound" : "foreign"));
        // What is there to be had: the newest sound copy.
        const bool newSound = leftover == kTwo;
        const std::optional<Bytes> expected = newSound ? std::optional(kTwo)
                                              : bak == kOlder ? std::optional(kOlder)
                                                              : std::nullopt;
        const bool refused = !expected && bak == kForeign;

        TempDirectory listed;
        layOut(listed);
        const test::ToolRun list = RunTool(listed, "dossiers list");
        TempDirectory loaded;
        layOut(loaded);
        DossierStart start(loaded);
        start.Load();
        if (refused) {
          EXPECT_NE(list.exitCode, 0);
          EXPECT_FALSE(start.file.managed);
          continue;
        }
        EXPECT_TRUE(start.file.managed) << start.FirstMessage();
        if (expected) {
          EXPECT_EQ(list.exitCode, 0) << list.err;
          EXPECT_NE(list.err.find("which the program puts back"), std::string::npos) << list.err;
          EXPECT_EQ(test::StoredDossiers(start.file.image), test::StoredDossiers(*expected));
          EXPECT_EQ(test::StoredDossiersOf(loaded, "Dossiers.Vrm"), test::StoredDossiers(*expected));
        } else {
          EXPECT_EQ(start.file.image.Count(), 0);
        }

        TempDirectory imported;
        layOut(imported);
        std::string grades;
        for (int i = 0; i < kMaxSymptoms; ++i) grades += ",1";
        std::ofstream(imported / "in.csv") << "name,date\nZOE,2004-03-05 09:07:30" << grades << "\n";
        const test::ToolRun import = RunTool(imported, "dossiers import --format csv '" + (imported / "in.csv") + "'");
        EXPECT_EQ(import.exitCode, 0) << import.err;
        const auto stored = test::StoredDossiersOf(imported, "Dossiers.Vrm");
        ASSERT_TRUE(stored);
        const std::size_t before = !expected ? 0 : *expected == kTwo ? 2 : 1;
        EXPECT_EQ(stored->size(), (before + 1) * kRecordSize);
      }
    }
  }
}

// A power cut during the very first save leaves only a part of Dossiers.New: it is kept under a
// dated name, never deleted, and storing works from the next start on.
TEST(DossierStates, AnUnfinishedFirstSaveIsKeptAsideAndANewFileStarts) {
  const struct {
    const char* what;
    Bytes leftover;
  } cases[] = {{"cut short", Cut(kTwo, 30000)}, {"zeros where the data never came", Bytes(65383, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir;
    dir.Put("Dossiers.New", c.leftover);
    Date(dir, "Dossiers.New", 2026, 12, 25, 9, 16, 10);
    dir.Put("Dossiers.New-20261225-091610", {1, 2, 3});  // that name is taken
    const test::ToolRun list = RunTool(dir, "dossiers list");
    EXPECT_NE(list.err.find("unfinished first save"), std::string::npos) << list.err;
    {
      DossierStart start(dir);
      start.Load();
      EXPECT_TRUE(start.file.managed);
      EXPECT_EQ(start.sink.Boxes(),
                (std::vector<test::BoxMessage>{{"\x03Le fichier Dossiers.New etait incomplet.\r\x03"
                                                "Garde sous le nom Dossiers.New-20261225-091610-2.\r\x03"
                                                "Un nouveau fichier Dossiers.Vrm est commence.",
                                                0x0400}}));
      EXPECT_EQ(dir.Get("Dossiers.New-20261225-091610-2"), c.leftover);
      EXPECT_EQ(dir.Get("Dossiers.New-20261225-091610"), (Bytes{1, 2, 3}));
      EXPECT_FALSE(dir.Has("Dossiers.New"));
      test::AppendDossier(start.file, "CARLA");
      EXPECT_EQ(SaveDossierFile(start.file, start.files).step, SaveFailure::kNone);
    }
    DossierStart next(dir);
    next.Load();
    EXPECT_TRUE(next.file.managed) << next.FirstMessage();
    EXPECT_EQ(next.file.image.Count(), 1);
  }
}

// A directory that bears the name the old backup leaves through: the backup goes all the same,
// and storing goes on.
TEST(DossierStates, ADirectoryNamedEffacezMoiDoesNotStopStoring) {
  TempDirectory dir;
  test::LayOutTwoDossiers(dir);
  std::filesystem::create_directories(dir / "Effacez.moi/inside");
  DossierStart start(dir);
  start.Load();
  ASSERT_TRUE(start.file.managed) << start.FirstMessage();
  EXPECT_TRUE(start.sink.shown.empty()) << start.FirstMessage();
  EXPECT_EQ(dir.Get("Dossiers.Bak"), kTwo);
  test::AppendDossier(start.file, "CARLA");
  EXPECT_EQ(SaveDossierFile(start.file, start.files).step, SaveFailure::kNone);
  EXPECT_EQ(test::StoredDossiersOf(dir, "Dossiers.Vrm"), test::StoredDossiers(start.file.image));
  EXPECT_TRUE(dir.Has("Effacez.moi/inside"));
}

// Listing and exporting only read: a dossier file that cannot be written (read-only, as on a
// read-only disk) is listed and exported all the same.
TEST(DossierStates, AReadOnlyDossierFileIsListedAndExported) {
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", kTwo);
  std::filesystem::permissions(dir / "Dossiers.Vrm", std::filesystem::perms::owner_read);
  const test::ToolRun list = RunTool(dir, "dossiers list");
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_NE(list.out.find("BRUNO"), std::string::npos);
  const test::ToolRun exported = RunTool(dir, "dossiers export --format csv");
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_NE(exported.out.find("BRUNO"), std::string::npos);
  EXPECT_EQ(dir.Get("Dossiers.Vrm"), kTwo);
}

// Export is a backup: from a damaged file it writes what import takes back, and says what it
// mended or left out.
TEST(DossierStates, AnExportOfADamagedFileCanBeImportedAndTellsTheDamage) {
  RecordFileImage image;
  image.SetVersion("2.7 (10.2004)");
  image.SetCount(4);
  image.Record(0)[0] = kNoPendingMark;
  SymptomProfile damaged = test::SampleProfile(3);
  damaged[1] = 12;  // a nibble no grade has
  image.SetRecord(1, {MakeName("ALBA"), 0x30650000, damaged});
  image.SetRecord(2, {MakeName("BRUNO"), 0x30650000, test::SampleProfile(4)});
  image.SetRecord(3, {MakeName("BRUNO"), 0x30650000, test::SampleProfile(5)});
  image.SetRecord(4, {MakeName("CARLA"), 0x30650000, test::SampleProfile(6)});
  // Dossier 2: month 15, day 31, hour 31, minute 63, seconds 62.
  image.SetStamp(2, static_cast<std::int32_t>((127u << 25) | (15u << 21) | (31u << 16) | (31u << 11) | (63u << 5) | 31u));
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", image.Bytes());
  for (const char* format : {"json", "csv"}) {
    SCOPED_TRACE(format);
    const test::ToolRun exported = RunTool(dir, std::string("dossiers export --format ") + format);
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_NE(exported.err.find("dossier 1 \"ALBA\": grade"), std::string::npos) << exported.err;
    EXPECT_NE(exported.err.find("dossier 2 \"BRUNO\": the date"), std::string::npos) << exported.err;
    EXPECT_NE(exported.err.find("dossier 3 \"BRUNO\" is left out"), std::string::npos) << exported.err;
    TempDirectory other;
    std::ofstream(other / "backup") << exported.out;
    const test::ToolRun again =
        RunTool(other, std::string("dossiers import --format ") + format + " '" + (other / "backup") + "'");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    const test::ToolRun list = RunTool(other, "dossiers list");
    EXPECT_NE(list.out.find("ALBA"), std::string::npos);
    EXPECT_NE(list.out.find("CARLA"), std::string::npos);
  }
}

}  // namespace
}  // namespace vermol
