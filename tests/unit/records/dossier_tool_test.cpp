#include <gtest/gtest.h>

#include <fstream>

#include "dossier_probe.h"
#include "run_tool.h"

namespace vermol {
namespace {

using test::TempDirectory;

using test::ToolRun;

ToolRun RunTool(const TempDirectory& dir, const std::string& args) {
  return test::RunToolToFiles(args + " --dir '" + dir.Path() + "'", dir / "out.txt", dir / "err.txt");
}

std::string Grades(int first, int fill = -1) {
  std::string text = std::to_string(first);
  for (int i = 2; i <= 278; ++i) text += "," + std::to_string(fill);
  return text;
}

std::string JsonDossier(const std::string& name, const std::string& grades, const std::string& date = "2004-03-05 09:07:30") {
  return "{\"name\": \"" + name + "\", \"date\": \"" + date + "\", \"grades\": [" + grades + "]}";
}

TEST(DossierTool, ImportsSortedListsAndExportsAgainByteForByte) {
  TempDirectory dir;
  dir.Put("in.json", {});
  std::ofstream(dir / "in.json") << "[" << JsonDossier("MORA", Grades(3)) << ", "
                                 << JsonDossier("P\\u00c9REZ", Grades(9, 0)) << ", "
                                 << JsonDossier("ALBA", Grades(-1), "2010-12-31 23:59:58") << "]";
  const ToolRun imported = RunTool(dir, "dossiers import '" + (dir / "in.json") + "'");
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  const ToolRun listed = RunTool(dir, "dossiers list");
  EXPECT_EQ(listed.out,
            "  1  ALBA                  2010-12-31 23:59:58\n"
            "  2  MORA                  2004-03-05 09:07:30\n"
            "  3  P\xC3\x89REZ                 2004-03-05 09:07:30\n");
  const auto stored = test::StoredDossiersOf(dir, "Dossiers.Vrm");
  ASSERT_TRUE(stored);
  for (const char* format : {"json", "csv"}) {
    const ToolRun exported = RunTool(dir, std::string("dossiers export --format ") + format);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    TempDirectory other;
    std::ofstream(other / "again") << exported.out;
    const ToolRun again = RunTool(other, std::string("dossiers import --format ") + format + " '" + (other / "again") + "'");
    ASSERT_EQ(again.exitCode, 0) << format << ": " << again.err;
    EXPECT_EQ(test::StoredDossiersOf(other, "Dossiers.Vrm"), stored) << format;
  }
}

TEST(DossierTool, RefusesFaultyInputAndLeavesTheFileUntouched) {
  const struct {
    const char* what;
    const char* format;
    std::string text;
    const char* message;  // part of the error
  } cases[] = {
      {"same name", "json", "[" + JsonDossier("ALBA", Grades(1)) + "]", "exists"},
      {"same name twice", "json", "[" + JsonDossier("NEW", Grades(1)) + "," + JsonDossier("NEW", Grades(2)) + "]", "twice"},
      {"277 grades", "json", "[{\"name\": \"NEW\", \"grades\": [" + Grades(1).substr(3) + "]}]", "277 grades"},
      {"grade 10", "json", "[" + JsonDossier("NEW", Grades(10)) + "]", "grade 10"},
      {"bad date", "json", "[" + JsonDossier("NEW", Grades(1), "2004-13-01 00:00:00") + "]", "date"},
      {"long name", "json", "[" + JsonDossier("ABCDEFGHIJKLMNOPQRSTU", Grades(1)) + "]", "1 to 20"},
      {"leading dot", "json", "[" + JsonDossier(".NEW", Grades(1)) + "]", "must start"},
      {"control character", "json", "[" + JsonDossier("NE\\u0007W", Grades(1)) + "]", "code page 850"},
      {"screen glyph", "json", "[" + JsonDossier("NE\\u25c4W", Grades(1)) + "]", "cannot hold"},
      {"unclosed", "json", "[{\"name\": \"NEW", "missing closing quote"},
      {"not an array", "json", "{}", "not an array"},
      {"csv fields", "csv", "NEW,2004-03-05 09:07:30,1,2\n", "4 fields"},
      {"csv grade", "csv", "NEW,," + Grades(1).replace(0, 1, "x") + "\n", "is not -1 or 0 to 9"},
  };
  for (const auto& c : cases) {
    TempDirectory dir;
    dir.Put("Dossiers.Vrm", test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
    dir.Put("Dossiers.Bak", test::MakeRecordFile("2.7 (10.2004)", {"ALBA"}));
    const auto vrm = dir.Get("Dossiers.Vrm"), bak = dir.Get("Dossiers.Bak");
    std::ofstream(dir / "in") << c.text;
    const ToolRun run = RunTool(dir, std::string("dossiers import --format ") + c.format + " '" + (dir / "in") + "'");
    EXPECT_NE(run.exitCode, 0) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(dir.Get("Dossiers.Vrm"), vrm) << c.what;
    EXPECT_EQ(dir.Get("Dossiers.Bak"), bak) << c.what;
    EXPECT_FALSE(dir.Has("Dossiers.New")) << c.what;
  }
}

TEST(DossierTool, ReplaceTakesTheNewProfileInPlace) {
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
  std::ofstream(dir / "in.csv") << "name,date\nBRUNO,2020-01-02 03:04:06," << Grades(5) << "\n";
  const ToolRun run = RunTool(dir, "dossiers import --format csv --replace '" + (dir / "in.csv") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "1 dossier imported (1 replaced), 2 stored\n");
  EXPECT_EQ(RunTool(dir, "dossiers list").out,
            "  1  ALBA                  2004-03-05 00:00:02\n  2  BRUNO                 2020-01-02 03:04:06\n");
}

TEST(DossierTool, ReportsAMissingOrForeignFileOnStandardError) {
  TempDirectory dir;
  ToolRun run = RunTool(dir, "dossiers list");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("there is no Dossiers.Vrm"), std::string::npos) << run.err;
  dir.Put("Dossiers.Vrm", test::MakeRecordFile("3.0", {"ALBA"}));
  run = RunTool(dir, "dossiers export --format csv");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("unknown origin"), std::string::npos);
  EXPECT_TRUE(run.out.empty());
  run = RunTool(dir, "dossiers export --format xml");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--format: \"xml\""), std::string::npos) << run.err;
}

TEST(DossierTool, ShowsARefusedNameEscapedAndShortened) {
  const struct {
    const char* what;
    const char* format;
    std::string text;
    std::string shown;  // in the message
  } cases[] = {
      {"terminal title and clear", "csv", "A\033]0;X\007\033[2J,," + Grades(1) + "\n",
       "line 1: the name \"A\\x1b]0;X\\x07\\x1b[2J\" has a character outside code page 850"},
      {"C1 control sequence", "json", "[" + JsonDossier("A\u009b2J", Grades(1)) + "]", "the name \"A\\u009b2J\""},
      {"a name of 10 MB", "json", "[" + JsonDossier(std::string(10 << 20, 'N'), Grades(1)) + "]",
       "the name \"" + std::string(40, 'N') + "…\" (10485760 bytes) is not 1 to 20 characters long"},
      {"a stored name", "json", "[" + JsonDossier("ALBA", Grades(1)) + "]", "a dossier named \"ALBA\" exists"},
  };
  for (const auto& c : cases) {
    TempDirectory dir;
    dir.Put("Dossiers.Vrm", test::MakeRecordFile("2.7 (10.2004)", {"ALBA"}));
    std::ofstream(dir / "in") << c.text;
    const ToolRun run = RunTool(dir, std::string("dossiers import --format ") + c.format + " '" + (dir / "in") + "'");
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << c.what << ": " << run.err.substr(0, 300);
    EXPECT_LT(run.err.size(), 400u) << c.what;
    EXPECT_EQ(run.err.find_first_of("\033\007"), std::string::npos) << c.what;
  }
}

// A folder the program would recover at its start is read the same way by the tools.
TEST(DossierTool, ReadsAndImportsIntoAFolderThatTheProgramWouldRecover) {
  const struct {
    const char* what;
    const char* copy;
    bool shortFile;  // a Dossiers.Vrm under 20 bytes instead of none
  } cases[] = {{"short file, backup", "Dossiers.Bak", true},
               {"no file, backup", "Dossiers.Bak", false},
               {"no file, complete new image", "Dossiers.New", false}};
  for (const auto& c : cases) {
    TempDirectory dir;
    if (c.shortFile) dir.Put("Dossiers.Vrm", std::vector<std::uint8_t>(10, 0));
    dir.Put(c.copy, test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
    const auto before = dir.Get(c.copy);
    const ToolRun listed = RunTool(dir, "dossiers list");
    ASSERT_EQ(listed.exitCode, 0) << c.what << ": " << listed.err;
    EXPECT_EQ(listed.out.substr(0, 10), "  1  ALBA ") << c.what;
    EXPECT_NE(listed.err.find(std::string("read from ") + c.copy), std::string::npos) << c.what << ": " << listed.err;
    EXPECT_EQ(dir.Get(c.copy), before) << c.what << ": listing writes nothing";
    EXPECT_EQ(dir.Has("Dossiers.Vrm"), c.shortFile) << c.what;

    std::ofstream(dir / "in.json") << "[" << JsonDossier("CARMEN", Grades(4)) << "]";
    const ToolRun imported = RunTool(dir, "dossiers import '" + (dir / "in.json") + "'");
    ASSERT_EQ(imported.exitCode, 0) << c.what << ": " << imported.err;
    EXPECT_EQ(imported.out, "1 dossier imported (0 replaced), 3 stored\n") << c.what;
    EXPECT_NE(RunTool(dir, "dossiers list").out.find("  3  CARMEN "), std::string::npos) << c.what;
  }
}

TEST(MateriaMedicaTool, ListsAndExportsTheRemediesWithoutWriting) {
  TempDirectory dir;
  dir.Put("MMH.Vrm", test::MakeRecordFile("2.7 (10.2004)", {"ACONITUM", "BELLADONNA"}));
  const auto before = dir.Get("MMH.Vrm");
  const ToolRun listed = RunTool(dir, "mmh list");
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.out.find("  2  BELLADONNA "), std::string::npos) << listed.out;
  const ToolRun exported = RunTool(dir, "mmh export --format json");
  EXPECT_EQ(exported.exitCode, 0);
  EXPECT_EQ(exported.out.rfind("[\n  {\"name\": \"ACONITUM\"", 0), 0u) << exported.out.substr(0, 80);
  EXPECT_EQ(dir.Get("MMH.Vrm"), before);
  EXPECT_FALSE(dir.Has("Dossiers.Vrm"));
}

}  // namespace
}  // namespace vermol
