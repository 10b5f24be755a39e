#include <gtest/gtest.h>

#include <map>

#include "dossier_start.h"
#include "platform/system/posix_file_system.h"
#include "record_file_fixtures.h"
#include "records/dossier_file.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::MakeRecordFile;
using test::BoxMessage;
using test::TempDirectory;
using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;

const char* const kNames[] = {"Dossiers.Vrm", "Dossiers.Bak", "Dossiers.New", "Effacez.moi"};

std::string Warning(const std::string& first) {
  return "\x03" + first + "\r\x03Il sera impossible de gerer le fichier\r\x03" "des dossiers (Dossiers.Vrm) ";
}
const BoxMessage kInternal{"Fichier \"Dossiers\" :\r\x03" "Erreur interne.", 0x0801};
const BoxMessage kForeign{"Fichier Dossiers.Vrm :\r\x03origine inconnue.", 0x0801};
const BoxMessage kBackupProtected{Warning("Le fichier Dossiers.Bak est protege en ecriture."), 0x0400};
const BoxMessage kLinked{Warning("Le fichier Dossiers.Vrm est un lien symbolique."), 0x0400};
BoxMessage Recovered(const std::string& first, const std::string& source) {
  return {"\x03" + first + "\r\x03Les dossiers ont ete repris de " + source + ".", 0x0400};
}

// The file as this program rewrites it: the same bytes under the current version.
Bytes Restamped(Bytes bytes) {
  const std::string version = "2.7 (10.2004)";
  std::copy(version.begin(), version.end(), bytes.begin());
  return bytes;
}

// A 1.7 file after conversion: record 0 is the first old record marked empty, the old records
// move up one place, the last record is zero.
Bytes Converted(const Bytes& old, int count) {
  Bytes bytes(old.begin(), old.begin() + 20);
  bytes.insert(bytes.end(), old.begin() + 20, old.begin() + 20 + 163);
  bytes[20] = 64;
  bytes.insert(bytes.end(), old.begin() + 20, old.begin() + 20 + 163 * count);
  bytes.insert(bytes.end(), old.begin() + 20 + 163 * count, old.end());
  bytes.resize(65383, 0);
  return Restamped(bytes);
}

Bytes NewEmptyFile() {
  Bytes bytes(65383, 0);
  const std::string version = "2.7 (10.2004)";
  std::copy(version.begin(), version.end(), bytes.begin());
  bytes[20] = 64;
  return bytes;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

const Bytes kTwo = MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"});
const Bytes kOlder = MakeRecordFile("2.7 (10.2004)", {"ALBA"});
const Bytes kOld17 = MakeRecordFile("1.7 (06.1999)", {"ALBA", "BRUNO", "CARLA"});
const Bytes kFull = MakeRecordFile("2.5", std::vector<std::string>(400, "ZOE"));

struct LoadCase {
  const char* what;
  Files before;
  std::vector<BoxMessage> messages;
  bool managed;
  Files after;  // every one of the four names that exists afterwards
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.what; }

class DossierLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(DossierLoad, ShowsTheMessageAndLeavesTheFiles) {
  const LoadCase& c = GetParam();
  TempDirectory dir;
  for (const auto& [name, bytes] : c.before) dir.Put(name, bytes);
  test::DossierStart start(dir);
  start.Load();
  EXPECT_EQ(start.sink.Boxes(), c.messages);
  EXPECT_EQ(start.file.managed, c.managed);
  EXPECT_FALSE(start.file.changed);
  for (const char* name : kNames) {
    const auto found = c.after.find(name);
    const auto got = dir.Get(name);
    if (found == c.after.end()) {
      EXPECT_FALSE(got.has_value()) << name << " should not exist";
    } else {
      ASSERT_TRUE(got.has_value()) << name << " should exist";
      EXPECT_TRUE(*got == found->second) << name << " differs (" << got->size() << " bytes)";
    }
  }
}

const Bytes kDot = MakeRecordFile("2.7", {"ALBA", ".BAD"});
const Bytes kAt = MakeRecordFile("2.7", {"ALBA", "@BAD"});
const Bytes kUnderscore = MakeRecordFile("2.7", {"ALBA", "_OK"});
const Bytes kDigit = MakeRecordFile("2.7", {"9LIVES"});
const Bytes kMinus1 = MakeRecordFile("2.7", {"ALBA"}, -1);
const Bytes k401 = MakeRecordFile("2.7", {"ALBA"}, 401);
const Bytes kV30 = MakeRecordFile("3.0", {"ALBA"});
const Bytes kV16 = MakeRecordFile("1.6", {"ALBA"});
const Bytes kTen(10, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, DossierLoad,
    testing::Values(
        LoadCase{"missing", {}, {}, true, {{"Dossiers.Vrm", NewEmptyFile()}}},
        LoadCase{"ten bytes", {{"Dossiers.Vrm", kTen}}, {}, true,
                 {{"Dossiers.Vrm", NewEmptyFile()}, {"Dossiers.Bak", kTen}}},
        LoadCase{"valid, old backup replaced", {{"Dossiers.Vrm", kTwo}, {"Dossiers.Bak", kOlder}}, {}, true,
                 {{"Dossiers.Vrm", kTwo}, {"Dossiers.Bak", kTwo}}},
        LoadCase{"count -1", {{"Dossiers.Vrm", kMinus1}}, {kInternal}, false, {{"Dossiers.Vrm", kMinus1}}},
        LoadCase{"count 401", {{"Dossiers.Vrm", k401}}, {kInternal}, false, {{"Dossiers.Vrm", k401}}},
        LoadCase{"count 400", {{"Dossiers.Vrm", kFull}}, {}, true,
                 {{"Dossiers.Vrm", Restamped(kFull)}, {"Dossiers.Bak", kFull}}},
        LoadCase{"version 1.7", {{"Dossiers.Vrm", kOld17}}, {}, true,
                 {{"Dossiers.Vrm", Converted(kOld17, 3)}, {"Dossiers.Bak", kOld17}}},
        LoadCase{"version 3.0", {{"Dossiers.Vrm", kV30}}, {kForeign}, false, {{"Dossiers.Vrm", kV30}}},
        LoadCase{"version 1.6", {{"Dossiers.Vrm", kV16}}, {kForeign}, false, {{"Dossiers.Vrm", kV16}}},
        LoadCase{"last name dot", {{"Dossiers.Vrm", kDot}}, {kInternal}, false, {{"Dossiers.Vrm", kDot}}},
        LoadCase{"last name at", {{"Dossiers.Vrm", kAt}}, {kInternal}, false, {{"Dossiers.Vrm", kAt}}},
        LoadCase{"last name underscore", {{"Dossiers.Vrm", kUnderscore}}, {}, true,
                 {{"Dossiers.Vrm", Restamped(kUnderscore)}, {"Dossiers.Bak", kUnderscore}}},
        LoadCase{"last name digit", {{"Dossiers.Vrm", kDigit}}, {}, true,
                 {{"Dossiers.Vrm", Restamped(kDigit)}, {"Dossiers.Bak", kDigit}}},
        LoadCase{"truncated", {{"Dossiers.Vrm", Cut(kTwo, 65382)}}, {kInternal}, false,
                 {{"Dossiers.Vrm", Cut(kTwo, 65382)}}},
        LoadCase{"truncated 1.7", {{"Dossiers.Vrm", Cut(kOld17, 65219)}}, {kInternal}, false,
                 {{"Dossiers.Vrm", Cut(kOld17, 65219)}}},
        // A crash between renaming the old backup and erasing it: the erasing is finished.
        LoadCase{"interrupted removal of the old backup",
                 {{"Dossiers.Vrm", kTwo}, {"Dossiers.Bak", kOlder}, {"Effacez.moi", kOlder}}, {}, true,
                 {{"Dossiers.Vrm", kTwo}, {"Dossiers.Bak", kTwo}}},
        LoadCase{"Effacez.moi and no dossier file", {{"Effacez.moi", kTwo}}, {}, true,
                 {{"Dossiers.Vrm", NewEmptyFile()}, {"Effacez.moi", kTwo}}},
        LoadCase{"lost, backup kept", {{"Dossiers.Bak", kTwo}},
                 {Recovered("Le fichier Dossiers.Vrm manquait.", "Dossiers.Bak")}, true,
                 {{"Dossiers.Vrm", kTwo}, {"Dossiers.Bak", kTwo}}},
        LoadCase{"lost, new file complete", {{"Dossiers.New", kTwo}, {"Dossiers.Bak", kOlder}},
                 {Recovered("Le fichier Dossiers.Vrm manquait.", "Dossiers.New")}, true,
                 {{"Dossiers.Vrm", kTwo}, {"Dossiers.Bak", kTwo}}},
        LoadCase{"lost, new file partial", {{"Dossiers.New", Cut(kTwo, 30000)}, {"Dossiers.Bak", kOlder}},
                 {Recovered("Le fichier Dossiers.Vrm manquait.", "Dossiers.Bak")}, true,
                 {{"Dossiers.Vrm", kOlder}, {"Dossiers.Bak", kOlder}}},
        LoadCase{"emptied by a power cut", {{"Dossiers.Vrm", {}}, {"Dossiers.Bak", kOlder}},
                 {Recovered("Le fichier Dossiers.Vrm etait incomplet.", "Dossiers.Bak")}, true,
                 {{"Dossiers.Vrm", kOlder}, {"Dossiers.Bak", kOlder}}},
        LoadCase{"lost, backup unusable", {{"Dossiers.Bak", kV30}},
                 {{Warning("Dossiers.Vrm manque et ses copies sont illisibles."), 0x0400}},
                 false, {{"Dossiers.Bak", kV30}}},
        LoadCase{"lost, backup holds nothing", {{"Dossiers.Bak", kTen}}, {}, true,
                 {{"Dossiers.Vrm", NewEmptyFile()}, {"Dossiers.Bak", kTen}}},
        LoadCase{"ten bytes and a backup holding nothing", {{"Dossiers.Vrm", kTen}, {"Dossiers.Bak", Cut(kTen, 5)}},
                 {}, true, {{"Dossiers.Vrm", NewEmptyFile()}, {"Dossiers.Bak", Cut(kTen, 5)}}}),
    [](const testing::TestParamInfo<LoadCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(DossierLoad, ANewFileIsValidAtTheNextStartWhichKeepsABackup) {
  TempDirectory dir;
  PosixFileSystem files(dir.Path());
  test::RecordingSink sink;
  for (int start = 1; start <= 2; ++start) {
    DossierFile file;
    LoadDossierFile(file, files, sink);
    EXPECT_TRUE(file.managed);
    EXPECT_EQ(dir.Has("Dossiers.Bak"), start == 2);
    ReleaseDossierFile(file, files);
  }
  EXPECT_TRUE(sink.shown.empty());
  EXPECT_EQ(dir.Permissions("Dossiers.Vrm"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(DossierLoad, ARewrittenFileKeepsItsPermissions) {
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", kTwo);
  const auto shared = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::group_write;
  std::filesystem::permissions(dir / "Dossiers.Vrm", shared);
  test::DossierStart start(dir);
  start.Load();
  ASSERT_TRUE(start.file.managed);
  EXPECT_EQ(dir.Permissions("Dossiers.Vrm"), shared);
}

TEST(DossierLoad, AWriteProtectedBackupGivesTheWarningAndIsLeftAlone) {
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", kTwo);
  dir.Put("Dossiers.Bak", kOlder);
  std::filesystem::permissions(dir / "Dossiers.Bak", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
  test::DossierStart start(dir);
  start.Load();
  EXPECT_FALSE(start.file.managed);
  EXPECT_EQ(start.sink.Boxes(), (std::vector<BoxMessage>{kBackupProtected}));
  EXPECT_EQ(dir.Get("Dossiers.Bak"), kOlder);
  EXPECT_EQ(dir.Get("Dossiers.Vrm"), kTwo);
  EXPECT_FALSE(dir.Has("Dossiers.New"));
  EXPECT_FALSE(dir.Has("Effacez.moi"));
}

// Dossiers kept elsewhere through a link: the safe save would put a file of its own in the
// link's place, and the linked file would silently stop being kept. It is refused instead.
TEST(DossierLoad, ALinkedDossierFileIsRefusedAndNothingIsWritten) {
  for (const bool targetThere : {true, false}) {
    SCOPED_TRACE(targetThere ? "link to a dossier file" : "link to a file that is not there");
    TempDirectory dir, elsewhere;
    if (targetThere) elsewhere.Put("Dossiers.Vrm", kTwo);
    std::filesystem::create_symlink(elsewhere / "Dossiers.Vrm", dir / "Dossiers.Vrm");
    test::DossierStart start(dir);
    start.Load();
    EXPECT_FALSE(start.file.managed);
    EXPECT_EQ(start.sink.Boxes(), (std::vector<BoxMessage>{kLinked}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Dossiers.Vrm"));
    EXPECT_EQ(elsewhere.Get("Dossiers.Vrm"), targetThere ? std::optional<Bytes>(kTwo) : std::nullopt);
    for (const char* name : {"Dossiers.Bak", "Dossiers.New", "Effacez.moi"}) EXPECT_FALSE(dir.Has(name)) << name;
  }
}

// A link planted under the name of the new file leads nowhere: neither written, nor truncated, nor
// given other permissions, and never the dossier file afterwards.
TEST(DossierLoad, ALinkNamedDossiersNewIsNeverFollowed) {
  for (const bool withFile : {true, false}) {
    SCOPED_TRACE(withFile ? "beside a dossier file" : "without a dossier file");
    TempDirectory dir, elsewhere;
    const Bytes victim = {'k', 'e', 'e', 'p'};
    elsewhere.Put("victim", victim);
    const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                             std::filesystem::perms::others_read;
    std::filesystem::permissions(elsewhere / "victim", permissions);
    if (withFile) dir.Put("Dossiers.Vrm", kTwo);
    std::filesystem::create_symlink(elsewhere / "victim", dir / "Dossiers.New");
    test::DossierStart start(dir);
    start.Load();
    EXPECT_TRUE(start.file.managed);
    EXPECT_TRUE(start.sink.shown.empty());
    EXPECT_EQ(elsewhere.Get("victim"), victim);
    EXPECT_EQ(elsewhere.Permissions("victim"), permissions);
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "Dossiers.Vrm"));
    EXPECT_EQ(dir.Get("Dossiers.Vrm"), withFile ? kTwo : NewEmptyFile());
    EXPECT_FALSE(dir.Has("Dossiers.New"));
  }
}

TEST(DossierLoad, ASecondCopyInTheSameDirectoryLeavesTheFileAlone) {
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", kTwo);
  PosixFileSystem firstFiles(dir.Path()), secondFiles(dir.Path());
  test::RecordingSink sink;
  DossierFile first, second;
  LoadDossierFile(first, firstFiles, sink);
  ASSERT_TRUE(first.managed);
  const auto before = dir.Get("Dossiers.Vrm");
  LoadDossierFile(second, secondFiles, sink);
  EXPECT_FALSE(second.managed);
  EXPECT_EQ(sink.Boxes(), (std::vector<BoxMessage>{
                            {Warning("Le fichier Dossiers.Vrm est deja ouvert ailleurs."), 0x0400}}));
  EXPECT_EQ(dir.Get("Dossiers.Vrm"), before);
  ReleaseDossierFile(first, firstFiles);
  LoadDossierFile(second, secondFiles, sink);  // free again once the first copy is done
  EXPECT_TRUE(second.managed);
  ReleaseDossierFile(second, secondFiles);
}

TEST(DossierLoad, TheLoadedImageHoldsTheRecordsAndTheLetterIndex) {
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", kOld17);
  PosixFileSystem files(dir.Path());
  test::RecordingSink sink;
  DossierFile file;
  LoadDossierFile(file, files, sink);
  ASSERT_TRUE(file.managed);
  EXPECT_EQ(file.image.Count(), 3);
  EXPECT_EQ(file.image.Name(3), MakeName("CARLA"));
  EXPECT_EQ(file.image.Profile(3), test::SampleProfile(4));
  EXPECT_EQ(file.image.FirstNameByte(0), 64);
  EXPECT_EQ(file.letterIndex[0], 1);
  EXPECT_EQ(file.letterIndex[1], 2);
  EXPECT_EQ(file.letterIndex[25], 3);
  ReleaseDossierFile(file, files);
  EXPECT_FALSE(file.image.Allocated());
}

}  // namespace
}  // namespace vermol
