#include <gtest/gtest.h>

#include "dossier_probe.h"
#include "platform/system/fault_file_system.h"
#include "record_file_fixtures.h"
#include "vocabulary/current_patient.h"

namespace vermol {
namespace {

using test::TempDirectory;

TEST(ReadPendingPatient, OnlyAResumePositionFrom1To278MeansAPendingPatient) {
  const struct {
    std::int32_t stamp;
    bool pending;
  } cases[] = {{0, false}, {1, true}, {278, true}, {279, false}, {-1, false}, {0x30650000, false}};
  for (const auto& c : cases) {
    DossierFile file;
    file.image.SetRecord(0, {MakeName("JUAN"), c.stamp, test::SampleProfile(5)});
    PatientName name = MakeName("BEFORE");
    SymptomProfile profile;
    std::int16_t position = -7;
    ReadPendingPatient(file, name, profile, position);
    SCOPED_TRACE(c.stamp);
    if (c.pending) {
      EXPECT_EQ(name, MakeName("JUAN"));
      EXPECT_EQ(position, c.stamp);
      EXPECT_EQ(profile, test::SampleProfile(5));
    } else {
      PatientName expected = MakeName("BEFORE");
      expected[0] = 64;  // only the first byte is set
      EXPECT_EQ(name, expected);
      EXPECT_EQ(position, -7);
    }
  }
}

TEST(ReadPendingPatient, AFailedLoadReportsNone) {
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", test::MakeRecordFile("3.0", {"ALBA"}));
  PosixFileSystem files(dir.Path());
  test::RecordingSink sink;
  DossierFile file;
  LoadDossierFile(file, files, sink);
  PatientName name = EmptyName();
  SymptomProfile profile;
  std::int16_t position = 0;
  ReadPendingPatient(file, name, profile, position);
  EXPECT_EQ(name[0], 64);
  ReleaseDossierFile(file, files);
}

// The editor as the dossier file sees it: grades typed stay on screen until a read brings them in
// (the patient is changed when they differ from the last read), and the patient resumes at the
// last answered symptom.
struct EditorStandIn {
  SymptomProfile typed;
  SymptomProfile read;  // what the last read brought in
  bool changed = false;
  PatientName name = MakeName("JUAN");

  void Grade(int symptom, int grade) { typed[symptom] = static_cast<std::int8_t>(grade); }
  CurrentPatientSource Source() {
    return {[this] {
              if (typed != read) changed = true;
              read = typed;
              int position = kMaxSymptoms;
              while (position > 1 && read[position] == kUnanswered) --position;
              return CurrentPatient{name, read, static_cast<std::uint16_t>(position)};
            },
            changed, name};
  }
};

struct Session {
  TempDirectory dir;
  PosixFileSystem posix{dir.Path()};
  FaultFileSystem files{posix};
  test::RecordingSink sink;
  DossierFile file;
  EditorStandIn editor;

  Session() {
    dir.Put("Dossiers.Vrm", test::MakeRecordFile("2.7 (10.2004)", {"ALBA"}));
    LoadDossierFile(file, files, sink);
  }
  ~Session() { ReleaseDossierFile(file, files); }
  int CallsOf(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : files.Trace()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST(PackCurrentPatient, StoresAChangedProfileInRecordZeroOnly) {
  Session s;
  ASSERT_TRUE(s.file.managed);
  PackCurrentPatient(s.file, s.editor.Source());
  EXPECT_FALSE(s.file.changed);  // nothing edited
  s.editor.Grade(40, 7);
  s.editor.Grade(5, 0);
  PackCurrentPatient(s.file, s.editor.Source());
  EXPECT_TRUE(s.file.changed);
  EXPECT_FALSE(s.editor.changed);
  EXPECT_EQ(s.file.image.Name(0), MakeName("JUAN"));
  EXPECT_EQ(s.file.image.Stamp(0), 40);
  EXPECT_EQ(s.file.image.Profile(0)[40], 7);
  EXPECT_EQ(s.file.image.Profile(0)[5], 0);
  EXPECT_EQ(s.file.image.Profile(0)[6], -1);
  EXPECT_EQ(s.file.image.Count(), 1);
}

TEST(SaveDossierFile, WritesNothingWhenNothingChangedOrTheFileIsUnmanaged) {
  Session s;
  int saving = 0;
  s.file.onSaving = [&](bool) { ++saving; };
  const int before = s.files.Calls();
  SaveCurrentPatient(s.file, s.editor.Source(), s.files);
  EXPECT_EQ(s.files.Calls(), before);
  EXPECT_EQ(saving, 0);
  s.file.managed = false;
  s.file.changed = true;
  s.editor.Grade(1, 3);
  SaveCurrentPatient(s.file, s.editor.Source(), s.files);
  StoreCurrentPatient(s.file, s.editor.Source(), s.files, [] {
    ADD_FAILURE() << "naming dialog on an unmanaged file";
    return false;
  }, s.sink);
  EXPECT_EQ(s.files.Calls(), before);
  EXPECT_EQ(saving, 0);
  EXPECT_EQ(s.file.image.FirstNameByte(0), 64);  // not even packed into the image
  EXPECT_FALSE(s.editor.changed);  // nor read: reading would have brought the grade in
  EXPECT_EQ(s.editor.read[1], kUnanswered);
}

TEST(SaveCurrentPatient, KeepsThePendingPatientOnDisk) {
  Session s;
  s.editor.Grade(12, 9);
  SaveCurrentPatient(s.file, s.editor.Source(), s.files);
  EXPECT_FALSE(s.file.changed);
  EXPECT_EQ(s.CallsOf("Replace Dossiers.New"), 2);  // the load and this save
  DossierFile fresh;
  PosixFileSystem files(s.dir.Path());
  s.file.onSaving = nullptr;
  ReleaseDossierFile(s.file, s.files);  // another start in the same directory needs the lock
  LoadDossierFile(fresh, files, s.sink);
  PatientName name;
  SymptomProfile profile;
  std::int16_t position = 0;
  ReadPendingPatient(fresh, name, profile, position);
  EXPECT_EQ(name, MakeName("JUAN"));
  EXPECT_EQ(position, 12);
  EXPECT_EQ(profile[12], 9);
  ReleaseDossierFile(fresh, files);
  LoadDossierFile(s.file, s.files, s.sink);
}

TEST(StoreCurrentPatient, PacksThenNamesThenSaves) {
  Session s;
  s.editor.Grade(3, 2);
  std::vector<std::string> order;
  s.file.onSaving = [&](bool on) { order.push_back(on ? "saving" : "saved"); };
  StoreCurrentPatient(s.file, s.editor.Source(), s.files, [&] {
    order.push_back(s.file.image.Name(0) == MakeName("JUAN") ? "named pending" : "named nothing");
    s.file.image.CopyRecord(0, 2);
    s.file.image.SetCount(2);
    s.file.image.Record(0)[0] = 64;
    s.file.changed = true;
    return true;
  }, s.sink);
  EXPECT_EQ(order, (std::vector<std::string>{"named pending", "saving", "saved"}));
  EXPECT_EQ(test::StoredDossiersOf(s.dir, "Dossiers.Vrm"), test::StoredDossiers(s.file.image));
  EXPECT_EQ(s.file.image.Count(), 2);
}

// The naming dialog's work, as StoreUnderName does it: record 0 becomes dossier 2 under `name`.
bool StoreAsSecond(DossierFile& file, EditorStandIn& editor, const char* name) {
  editor.name = MakeName(name);
  file.image.SetName(0, editor.name);
  file.image.CopyRecord(0, 2);
  file.image.SetStamp(2, 0x31000000);
  file.image.SetCount(2);
  file.image.Record(0)[0] = 64;
  file.changed = true;
  return true;
}

struct StoreFault {
  const char* what;
  std::optional<FileOp> op;
  DosError code;
  bool sticky;
  std::vector<std::string> message;  // the lines of the one message, none when stored
};

// A store the disk does not take must never look stored: one message, and the case stays pending
// so that the next save keeps it.
TEST(StoreCurrentPatient, AStoreTheDiskDoesNotTakeLeavesTheCasePendingAndSaysSo) {
  const StoreFault cases[] = {
      {"no fault", std::nullopt, 0, false, {}},
      {"short of room once: the old backup makes way", FileOp::kWrite, dos::kDiskFull, false, {}},
      {"disk full", FileOp::kWrite, dos::kDiskFull, true,
       {"Le dossier n'a pas ete range.", "La disque est trop plein.", "Le cas reste en attente."}},
      {"new file refused", FileOp::kOpen, dos::kAccessDenied, true,
       {"Le dossier n'a pas ete range.", "Le fichier Dossiers.New est protege en ecriture.",
        "Le cas reste en attente."}},
      {"replacement refused", FileOp::kReplace, dos::kAccessDenied, true,
       {"Le dossier n'a pas ete range.", "Erreur No  5 sur le fichier \"Dossiers.Vrm\"", "Le cas reste en attente."}},
  };
  for (const StoreFault& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    ASSERT_TRUE(s.file.managed);
    const auto before = s.dir.Get("Dossiers.Vrm");
    s.editor.Grade(40, 7);
    if (c.op) s.files.FailCall(c.op, 1, c.code, c.sticky);
    StoreCurrentPatient(s.file, s.editor.Source(), s.files, [&] { return StoreAsSecond(s.file, s.editor, "LUIS"); }, s.sink);
    if (c.message.empty()) {
      EXPECT_TRUE(s.sink.shown.empty());
      EXPECT_FALSE(s.file.changed);
      EXPECT_EQ(test::StoredDossiersOf(s.dir, "Dossiers.Vrm"), test::StoredDossiers(s.file.image));
      EXPECT_EQ(s.dir.Get("Dossiers.Bak"), before);  // the file as it was before the store
      EXPECT_EQ(s.file.image.Count(), 2);
      continue;
    }
    std::string text;
    for (const std::string& line : c.message) text += (text.empty() ? "\x03" : "\r\x03") + line;
    EXPECT_EQ(s.sink.Boxes(), (std::vector<test::BoxMessage>{{text, 0x0400}}));
    // Not stored, still pending under the name typed, and the next save is to keep it.
    EXPECT_EQ(s.file.image.Count(), 1);
    EXPECT_TRUE(s.file.changed);
    EXPECT_EQ(s.file.image.Name(0), MakeName("LUIS"));
    EXPECT_EQ(s.file.image.Stamp(0), 40);
    EXPECT_EQ(s.file.image.Profile(0)[40], 7);
    EXPECT_FALSE(c.op != FileOp::kReplace && s.dir.Has("Dossiers.New"));  // a partial one is erased
    EXPECT_EQ(s.dir.Get("Dossiers.Vrm"), before);
    SaveDossierFile(s.file, s.posix);  // room again
    EXPECT_FALSE(s.file.changed);
    RecordFileImage onDisk;
    ASSERT_EQ(ReadDossierImage(s.posix, "Dossiers.Vrm", onDisk).kind, DossierReadVerdict::kRead);
    EXPECT_EQ(onDisk.Count(), 1);
    EXPECT_EQ(onDisk.Name(0), MakeName("LUIS"));
    EXPECT_EQ(onDisk.Stamp(0), 40);
  }
}

// The directory's flush fails after the new file took its place: what is on disk decides. The
// dossier is in the file, so the message says so, and nothing older is written back later.
TEST(StoreCurrentPatient, AFailedFlushOfTheDirectorySaysTheDossierIsStoredAndKeepsIt) {
  Session s;
  s.editor.Grade(40, 7);
  s.files.FailCall(FileOp::kSyncDirectory, s.CallsOf("SyncDirectory") + 1, dos::kGeneralFailure);
  StoreCurrentPatient(s.file, s.editor.Source(), s.files, [&] { return StoreAsSecond(s.file, s.editor, "LUIS"); }, s.sink);
  EXPECT_EQ(s.sink.Boxes(), (std::vector<test::BoxMessage>{
                                {"\x03Le dossier est range, sans confirmation du disque.\r\x03"
                                 "Erreur No 31 sur le fichier \"Dossiers.Vrm\"",
                                 0x0400}}));
  EXPECT_FALSE(s.file.changed);
  EXPECT_EQ(s.file.image.Count(), 2);
  EXPECT_EQ(test::StoredDossiersOf(s.dir, "Dossiers.Vrm"), test::StoredDossiers(s.file.image));
  const auto onDisk = s.dir.Get("Dossiers.Vrm");
  SaveCurrentPatient(s.file, s.editor.Source(), s.files);  // the last save at the end writes nothing older
  EXPECT_EQ(s.dir.Get("Dossiers.Vrm"), onDisk);
}

TEST(StoreCurrentPatient, ACaseDroppedInTheNameBoxShowsNothingWhenTheSaveFails) {
  Session s;
  s.editor.Grade(40, 7);
  s.files.FailCall(FileOp::kWrite, 1, dos::kDiskFull, true);
  StoreCurrentPatient(s.file, s.editor.Source(), s.files, [&] {
    s.file.image.Record(0)[0] = 64;
    s.file.changed = true;
    return false;
  }, s.sink);
  EXPECT_TRUE(s.sink.shown.empty());
  EXPECT_EQ(s.file.image.FirstNameByte(0), 64);
  EXPECT_TRUE(s.file.changed);
}

TEST(ShowFileError, RightAlignsTheCodeInThreeCharacters) {
  const struct {
    DosError code;
    const char* text;
  } cases[] = {
      {3, "\x03" "Erreur No  3\r\x03sur le fichier \"Dossiers.Vrm\""},
      {31, "\x03" "Erreur No 31\r\x03sur le fichier \"Dossiers.Vrm\""},
      {101, "\x03" "Erreur No101\r\x03sur le fichier \"Dossiers.Vrm\""},
  };
  for (const auto& c : cases) {
    test::RecordingSink sink;
    ShowFileError(sink, c.code, "Dossiers.Vrm");
    EXPECT_EQ(sink.Boxes(), (std::vector<test::BoxMessage>{{c.text, 0x0801}}));
  }
}

}  // namespace
}  // namespace vermol
