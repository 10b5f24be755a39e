#include <gtest/gtest.h>

#include <functional>

#include "dossier_probe.h"
#include "dossier_start.h"
#include "record_file_fixtures.h"

namespace vermol {
namespace {

using test::DossierStart;
using test::BoxMessage;
using test::TempDirectory;

constexpr DosError kCodes[] = {2, 3, 5, 19, 31, 100, 101};

std::string Warning(const std::string& first) {
  return "\x03" + first + "\r\x03Il sera impossible de gerer le fichier\r\x03" "des dossiers (Dossiers.Vrm) ";
}
std::vector<BoxMessage> WarningOf(const std::string& first) { return {{Warning(first), 0x0400}}; }
std::vector<BoxMessage> FileError(DosError code, const std::string& name) {
  std::string number = std::to_string(code);
  number.insert(0, 3 - number.size(), ' ');
  return {{"\x03" "Erreur No" + number + "\r\x03sur le fichier \"" + name + "\"", 0x0801}};
}
const std::vector<BoxMessage> kNone;
const std::vector<BoxMessage> kInternal = {{"Fichier \"Dossiers\" :\r\x03" "Erreur interne.", 0x0801}};

std::vector<std::string> WithoutResults(const std::vector<std::string>& trace) {
  std::vector<std::string> calls;
  for (const std::string& line : trace) calls.push_back(line.substr(0, line.find(" -> ")));
  return calls;
}

// The message a failing call of the load gives, by the call's place in the protocol.
struct LoadStep {
  const char* call;
  std::function<std::vector<BoxMessage>(DosError)> message;
};

std::vector<BoxMessage> OpeningTheFile(DosError code) {
  return code == 5 ? WarningOf("Le fichier Dossiers.Vrm est protege en ecriture.") : FileError(code, "Dossiers.Vrm");
}
// Short of room, the old backup makes way and the second try succeeds.
std::vector<BoxMessage> CreatingTheNewFile(DosError code) {
  if (code == 5) return WarningOf("Le fichier Dossiers.New est protege en ecriture.");
  if (code == 19) return WarningOf("La disquette est protegee contre l'ecriture.");
  if (code == 101) return kNone;
  return FileError(code, "Dossiers.New");
}
std::vector<BoxMessage> WritingTheNewFile(DosError code) {
  if (code == 19) return WarningOf("La disquette est protegee contre l'ecriture.");
  if (code == 101) return kNone;
  return FileError(code, "Dossiers.New");
}
std::vector<BoxMessage> RemovingTheBackup(DosError code) {
  if (code == 2) return kNone;  // there was none to remove
  if (code == 5) return WarningOf("Le fichier Dossiers.Bak est protege en ecriture.");
  if (code == 19) return WarningOf("La disquette est protegee contre l'ecriture.");
  return FileError(code, "Dossiers.Bak");
}
std::vector<BoxMessage> Ignored(DosError) { return kNone; }
// Only a file shorter than its layout is damaged; a read the disk refuses (an I/O error) is told
// as the error it is.
std::vector<BoxMessage> ReadingTheWholeFile(DosError code) { return code == 100 ? kInternal : OpeningTheFile(code); }
std::vector<BoxMessage> ReplacingTheFile(DosError code) { return FileError(code, "Dossiers.Vrm"); }

const LoadStep kLoadSteps[] = {
    {"LockDirectory", Ignored},
    {"IsLink Dossiers.Vrm", Ignored},
    {"Open Dossiers.Vrm", OpeningTheFile},
    {"Read", OpeningTheFile},
    {"Close", Ignored},
    {"Open Dossiers.Vrm", ReadingTheWholeFile},
    {"Read", ReadingTheWholeFile},
    {"Close", Ignored},
    {"Erase Dossiers.New", Ignored},
    {"Open Dossiers.New", CreatingTheNewFile},
    {"CopyPermissions Dossiers.Vrm", Ignored},
    {"Write", WritingTheNewFile},
    {"Sync", WritingTheNewFile},
    {"Close", WritingTheNewFile},
    {"Erase Effacez.moi", Ignored},
    {"Open Dossiers.Bak", RemovingTheBackup},
    {"Close", Ignored},
    {"Rename Dossiers.Bak", RemovingTheBackup},
    {"Erase Effacez.moi", Ignored},
    {"Exists Dossiers.Bak", Ignored},
    {"Link Dossiers.Vrm", Ignored},
    {"Replace Dossiers.New", ReplacingTheFile},
    {"SyncDirectory", ReplacingTheFile},
};

// Some copy still holds the dossiers, and the next start finds them; a removal of the old backup
// that was cut short is finished then.
void ExpectTheNextStartFinds(const TempDirectory& dir, const std::vector<std::uint8_t>& dossiers) {
  EXPECT_TRUE(test::SomeCopyHolds(dir, dossiers));
  DossierStart start(dir);
  start.Load();
  EXPECT_TRUE(start.file.managed) << start.FirstMessage();
  EXPECT_EQ(test::StoredDossiers(start.file.image), dossiers);
  EXPECT_FALSE(dir.Has("Dossiers.New"));
  EXPECT_FALSE(dir.Has("Effacez.moi"));
}

TEST(DossierLoadFaults, TheLoadFlushesTheNewFileBeforeItReplacesTheOldOne) {
  TempDirectory dir;
  test::LayOutTwoDossiers(dir);
  DossierStart start(dir);
  start.Load();
  ASSERT_TRUE(start.file.managed);
  std::vector<std::string> expected;
  for (const LoadStep& step : kLoadSteps) expected.push_back(step.call);
  EXPECT_EQ(WithoutResults(start.files.Trace()), expected);
}

TEST(DossierLoadFaults, EveryFailingCallKeepsTheDossiersAndShowsItsMessage) {
  const auto dossiers = test::StoredDossiers(test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
  for (std::size_t k = 1; k <= std::size(kLoadSteps); ++k) {
    for (const DosError code : kCodes) {
      SCOPED_TRACE(std::string(kLoadSteps[k - 1].call) + " (call " + std::to_string(k) + ") fails with " +
                   std::to_string(code));
      TempDirectory dir;
      test::LayOutTwoDossiers(dir);
      {
        DossierStart start(dir);
        start.files.FailCall(std::nullopt, static_cast<int>(k), code);
        start.Load();
        const auto expected = kLoadSteps[k - 1].message(code);
        EXPECT_EQ(start.sink.Boxes(), expected);
        EXPECT_EQ(start.file.managed, expected.empty());
      }
      ExpectTheNextStartFinds(dir, dossiers);
    }
  }
}

TEST(DossierLoadFaults, AFailingCallDuringARecoveryNeverCostsTheBackedUpDossiers) {
  const auto backup = test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"});
  const auto dossiers = test::StoredDossiers(backup);
  enum Lost { kMissing, kEmptied, kEmptiedBesideALeftover };
  for (const Lost lost : {kMissing, kEmptied, kEmptiedBesideALeftover}) {
    const bool emptied = lost != kMissing;
    const auto layOut = [&](const TempDirectory& dir) {
      dir.Put("Dossiers.Bak", backup);
      if (emptied) dir.Put("Dossiers.Vrm", {});
      if (lost == kEmptiedBesideALeftover) dir.Put("Dossiers.New", std::vector<std::uint8_t>(backup.begin(), backup.begin() + 30000));
    };
    int calls = 0;
    {
      TempDirectory dir;
      layOut(dir);
      DossierStart start(dir);
      start.Load();
      ASSERT_TRUE(start.file.managed);
      calls = start.files.Calls();
    }
    for (int k = 1; k <= calls; ++k) {
      for (const DosError code : kCodes) {
        SCOPED_TRACE(std::string(emptied ? "emptied" : "missing") + " file" +
                     (lost == kEmptiedBesideALeftover ? " beside a leftover Dossiers.New" : "") + ", call " +
                     std::to_string(k) +
                     " fails with " + std::to_string(code));
        TempDirectory dir;
        layOut(dir);
        {
          DossierStart start(dir);
          start.files.FailCall(std::nullopt, k, code);
          start.Load();
          EXPECT_FALSE(start.sink.shown.empty());  // recovered, or why not
          if (start.file.managed) {
            EXPECT_EQ(test::StoredDossiers(start.file.image), dossiers);
          }
        }
        ExpectTheNextStartFinds(dir, dossiers);
      }
    }
  }
}

TEST(DossierSaveFaults, AFailedRunTimeSaveIsSilentKeepsTheDossiersAndIsTriedAgain) {
  const struct {
    const char* call;
    bool stillChanged;  // the next save writes again
    bool fileIsNew;     // "Dossiers.Vrm" already holds the new dossiers
    bool newFile;       // writing "Dossiers.New": short of room, the old backup makes way
  } steps[] = {{"Erase Dossiers.New", false, true, false}, {"Open Dossiers.New", true, false, true},
               {"CopyPermissions Dossiers.Vrm", false, true, false}, {"Write", true, false, true},
               {"Sync", true, false, true},           {"Close", true, false, true},
               {"Erase Effacez.moi", false, true, false}, {"Open Dossiers.Bak", false, true, false},
               {"Close", false, true, false},         {"Rename Dossiers.Bak", false, true, false},
               {"Erase Effacez.moi", false, true, false}, {"Exists Dossiers.Bak", false, true, false},
               {"Link Dossiers.Vrm", false, true, false}, {"Replace Dossiers.New", true, false, false},
               // The new file is in place: it is what is on disk, nothing is left to write.
               {"SyncDirectory", false, true, false}};
  for (std::size_t k = 1; k <= std::size(steps); ++k) {
    for (const DosError code : kCodes) {
      SCOPED_TRACE(std::string(steps[k - 1].call) + " (call " + std::to_string(k) + ") fails with " +
                   std::to_string(code));
      const bool roomMade = steps[k - 1].newFile && code == dos::kDiskFull;
      TempDirectory dir;
      test::LayOutTwoDossiers(dir);
      DossierStart start(dir);
      start.Load();
      DossierFile& file = start.file;
      FaultFileSystem& files = start.files;
      ASSERT_TRUE(file.managed);
      const auto old = test::StoredDossiers(file.image);
      test::AppendDossier(file, "CARLA");
      const auto changed = test::StoredDossiers(file.image);
      std::vector<bool> saving;
      file.onSaving = [&](bool on) { saving.push_back(on); };
      files.FailCall(std::nullopt, files.Calls() + static_cast<int>(k), code);
      const int before = files.Calls();
      SaveDossierFile(file, files);
      EXPECT_EQ(WithoutResults(files.Trace())[static_cast<std::size_t>(before) + k - 1], steps[k - 1].call);
      EXPECT_EQ(saving, (std::vector<bool>{true, false}));
      EXPECT_EQ(file.changed, steps[k - 1].stillChanged && !roomMade);
      EXPECT_TRUE(test::StoredDossiersOf(dir, "Dossiers.Vrm") == (steps[k - 1].fileIsNew || roomMade ? changed : old));
      EXPECT_FALSE(steps[k - 1].newFile && dir.Has("Dossiers.New")) << "a partial Dossiers.New only takes room";
      SaveDossierFile(file, files);  // the next save, without a fault
      EXPECT_FALSE(file.changed);
      EXPECT_EQ(test::StoredDossiersOf(dir, "Dossiers.Vrm"), changed);
      EXPECT_TRUE(start.sink.shown.empty());
    }
  }
}

}  // namespace
}  // namespace vermol
