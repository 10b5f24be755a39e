#include "records/materia_medica_file.h"

#include <gtest/gtest.h>

#include "platform/system/fault_file_system.h"
#include "platform/system/posix_file_system.h"
#include "record_file_fixtures.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::MakeRecordFile;
using test::BoxMessage;
using test::TempDirectory;

const std::string kInternal = "Fichier  \"MMH.VRM\"  :\r\x03" "Erreur interne.";
const std::string kForeign = "Fichier  \"MMH.VRM\"  :\r\x03origine inconnue.";
const std::string kProtected =
    "\x03Le fichier MMH.Vrm est protege en ecriture.\r\x03Il sera impossible de gerer le fichier\r"
    "\x03" "des dossiers (MMH.Vrm) ";

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(LoadMateriaMedicaFile, ChecksTheFileAndLeavesItAsItWas) {
  const std::vector<std::string> remedies = {"Aconitum", "Belladonna", "Calcarea"};
  const struct {
    const char* what;
    std::optional<std::vector<std::uint8_t>> file;
    bool managed;
    std::vector<BoxMessage> messages;
    std::int16_t count;
  } cases[] = {
      {"missing", std::nullopt, true, {}, 0},
      {"10 bytes", std::vector<std::uint8_t>(10, 'x'), true, {}, 0},
      {"valid", MakeRecordFile("2.7 (10.2004)", remedies), true, {}, 3},
      {"any 2", MakeRecordFile("2.0", remedies), true, {}, 3},
      {"count 400", MakeRecordFile("2.7", std::vector<std::string>(400, "Zincum")), true, {}, 400},
      {"count 401", MakeRecordFile("2.7", remedies, 401), false, {{kInternal, 0x0801}}, 401},
      {"count -1", MakeRecordFile("2.7", remedies, -1), false, {{kInternal, 0x0801}}, -1},
      {"1.7", MakeRecordFile("1.7", remedies), false, {{kForeign, 0x0801}}, 3},
      {"3.0", MakeRecordFile("3.0", remedies), false, {{kForeign, 0x0801}}, 3},
      {"last name '.'", MakeRecordFile("2.7", {"Aconitum", ".bad"}), false, {{kInternal, 0x0801}}, 2},
      {"count beyond names", MakeRecordFile("2.7", remedies, 4), false, {{kInternal, 0x0801}}, 4},
      {"truncated", Truncated(MakeRecordFile("2.7", remedies), 65000), false, {{kInternal, 0x0801}}, 3},
  };
  for (const auto& c : cases) {
    TempDirectory dir;
    if (c.file) dir.Put("MMH.Vrm", *c.file);
    PosixFileSystem files(dir.Path());
    test::RecordingSink sink;
    MateriaMedicaFile mmh;
    LoadMateriaMedicaFile(mmh, files, sink);
    EXPECT_EQ(mmh.managed, c.managed) << c.what;
    EXPECT_EQ(sink.Boxes(), c.messages) << c.what;
    EXPECT_EQ(mmh.image.Count(), c.count) << c.what;
    EXPECT_EQ(dir.Get("MMH.Vrm"), c.file) << c.what;  // never created, never changed
  }
}

TEST(LoadMateriaMedicaFile, AnEmptyMateriaMedicaHasTheVersionAndNoPendingRecord) {
  TempDirectory dir;
  dir.Put("MMH.Vrm", std::vector<std::uint8_t>(19, 'x'));
  PosixFileSystem files(dir.Path());
  test::RecordingSink sink;
  MateriaMedicaFile mmh;
  LoadMateriaMedicaFile(mmh, files, sink);
  EXPECT_EQ(mmh.image.Version(), "2.7 (10.2004)");
  EXPECT_EQ(mmh.image.FirstNameByte(0), 64);
  EXPECT_EQ(mmh.image.FirstNameByte(1), 0);  // nothing of the short file is kept
  EXPECT_EQ(mmh.letterIndex[0], 1);
  EXPECT_EQ(mmh.letterIndex[25], 1);
}

TEST(LoadMateriaMedicaFile, AReadOnlyFileGivesTheWarningAndNoTime) {
  TempDirectory dir;
  dir.Put("MMH.Vrm", MakeRecordFile("2.7", {"Aconitum"}));
  PosixFileSystem posix(dir.Path());
  FaultFileSystem files(posix);
  files.FailCall(FileOp::kOpen, 1, dos::kAccessDenied, true);  // what a read-only file gives, even to root
  test::RecordingSink sink;
  MateriaMedicaFile mmh;
  LoadMateriaMedicaFile(mmh, files, sink);
  EXPECT_FALSE(mmh.managed);
  EXPECT_EQ(sink.Boxes(), (std::vector<BoxMessage>{{kProtected, 0x0400}}));
  EXPECT_EQ(MateriaMedicaFileTime(files), 0);
  EXPECT_EQ(mmh.fileTime, 0);
}

TEST(LoadMateriaMedicaFile, OtherOpenFailuresAreSilent) {
  for (DosError code : {dos::kPathNotFound, dos::kTooManyOpenFiles, dos::kGeneralFailure}) {
    TempDirectory dir;
    dir.Put("MMH.Vrm", MakeRecordFile("2.7", {"Aconitum"}));
    PosixFileSystem posix(dir.Path());
    FaultFileSystem files(posix);
    files.FailCall(FileOp::kOpen, 1, code);
    test::RecordingSink sink;
    MateriaMedicaFile mmh;
    LoadMateriaMedicaFile(mmh, files, sink);
    EXPECT_FALSE(mmh.managed) << code;
    EXPECT_TRUE(sink.shown.empty()) << code;
  }
}

TEST(MateriaMedicaFileTime, IsZeroWithoutAFileAndTheFileTimeOtherwise) {
  TempDirectory dir;
  PosixFileSystem files(dir.Path());
  EXPECT_EQ(MateriaMedicaFileTime(files), 0);
  dir.Put("MMH.Vrm", MakeRecordFile("2.7", {"Aconitum"}));
  EXPECT_NE(MateriaMedicaFileTime(files), 0);
}

TEST(GetRemedy, TakesAnyRecordWhateverTheCount) {
  TempDirectory dir;
  dir.Put("MMH.Vrm", MakeRecordFile("2.7", {"Aconitum", "Belladonna"}, 1));
  PosixFileSystem files(dir.Path());
  test::RecordingSink sink;
  MateriaMedicaFile mmh;
  LoadMateriaMedicaFile(mmh, files, sink);
  ASSERT_TRUE(mmh.managed);
  PatientName name;
  SymptomProfile profile;
  GetRemedy(mmh, 1, name, profile);
  EXPECT_EQ(name, MakeName("Aconitum"));
  EXPECT_EQ(profile, test::SampleProfile(2));
  GetRemedy(mmh, 2, name, profile);
  EXPECT_EQ(name, MakeName("Belladonna"));
  GetRemedy(mmh, 398, name, profile);  // never written: zeros, all grades 0
  EXPECT_EQ(name, PatientName{});
  EXPECT_EQ(profile.grades, (std::array<std::int8_t, kMaxSymptoms>{}));
  EXPECT_THROW(GetRemedy(mmh, 401, name, profile), std::out_of_range);
}

TEST(RemedyCount, IsAlways398) { static_assert(RemedyCount() == 398); }

}  // namespace
}  // namespace vermol
