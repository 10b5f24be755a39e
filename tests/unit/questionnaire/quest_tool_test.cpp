// vermol-tool quest build and index build on small sources: what they write, and the faults they
// refuse with file:line and exit code 2 rather than writing a file the program would reject.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "quest_test_support.h"
#include "questionnaire/questionnaire_file.h"
#include "run_tool.h"
#include "temp_directory.h"

namespace vermol {
namespace {

namespace fs = std::filesystem;

using test::ToolRun;

// out: standard output and error.
ToolRun RunTool(const std::string& arguments) { return test::RunToolCommand(arguments + " 2>&1"); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A source of 30 pages in the bundled shape: 24 sections of one symptom each.
struct Sources {
  std::string symptoms, quest, terms;
};

Sources SmallSources() {
  Sources s;
  for (int i = 1; i <= 24; ++i) {
    s.symptoms += std::to_string(i) + "\tsym_" + std::to_string(i) + "\tSíntoma número " + std::to_string(i) +
                  "\tsymptom " + std::to_string(i) + "\n";
  }
  s.quest = "# comentario\nPresentación\n \n  Texto de apertura\nPlan\n \n";
  for (int t = 1; t <= 4; ++t) s.quest += "  C  Parte " + std::to_string(t) + " > " + std::to_string(2 + t) + "\n";
  for (int t = 0; t < 4; ++t) {
    s.quest += "Parte " + std::to_string(t + 1) + "\n \n";
    for (int k = 0; k < 6; ++k) s.quest += "  M  Apartado > " + std::to_string(7 + t * 6 + k) + "\n";
  }
  for (int i = 1; i <= 24; ++i) s.quest += "Preguntas " + std::to_string(i) + "\n grado\n@sym_" + std::to_string(i) + "\n";
  s.quest += " \n";
  s.terms = "# términos\nsíntoma uno\tsym_1\nniño\tsym_2\nAbeja\tsym_3\nNinos\tsym_4\n\nzorro\tsym_24\n";
  return s;
}

class QuestTool : public ::testing::Test {
 protected:
  void Write(const Sources& s) {
    std::ofstream(dir_ / "symptoms.tsv") << s.symptoms;
    std::ofstream(dir_ / "quest.txt") << s.quest;
    std::ofstream(dir_ / "terms.tsv") << s.terms;
  }
  std::string Path(const char* name) const { return dir_ / name; }
  ToolRun BuildQuest() {
    return RunTool("quest build " + Path("quest.txt") + " --symptoms " + Path("symptoms.tsv") + " -o " +
                   Path("QUEST-es.Txt"));
  }
  ToolRun BuildIndex() {
    return RunTool("index build --quest " + Path("quest.txt") + " --symptoms " + Path("symptoms.tsv") +
                   " --terms " + Path("terms.tsv") + " -o " + Path("INDEX-es.Txt"));
  }
  test::TempDirectory dir_;
};

TEST_F(QuestTool, BuildsFilesTheLoaderTakes) {
  Write(SmallSources());
  ASSERT_EQ(BuildQuest().exitCode, 0);
  ASSERT_EQ(BuildIndex().exitCode, 0);
  const std::string questText = ReadFile(dir_ / "QUEST-es.Txt");
  const std::string indexText = ReadFile(dir_ / "INDEX-es.Txt");
  EXPECT_NE(questText.find("\r\n"), std::string::npos);
  EXPECT_NE(questText.find("Presentaci\xA2n\r\n"), std::string::npos);  // cp850 ó

  testing::Loaded l;
  Load(l, &questText, &indexText);
  ASSERT_EQ(l.result, LoadResult::kLoaded);
  EXPECT_TRUE(l.sink.shown.empty());
  EXPECT_EQ(l.quest.SymptomCount(), 24);
  std::string symptomLine = "S  S\xA1ntoma n\xA3mero 5";
  symptomLine.resize(71, ' ');
  EXPECT_EQ(l.quest.Line(l.quest.SymptomLine(5)).text, symptomLine + "=");

  // Sorted with upper and lower case alike, accents folded and 'ñ' after 'n'; a heading before
  // each letter.
  const std::vector<std::string> expected = {
      std::string(" ") + std::string(12, '\xC4') + " A " + std::string(12, '\xC4'),
      "Abeja                     S  3",
      std::string(" ") + std::string(12, '\xC4') + " N " + std::string(12, '\xC4'),
      "Ninos                     S  4",
      "ni\xA4o                      S  2",
      std::string(" ") + std::string(12, '\xC4') + " S " + std::string(12, '\xC4'),
      "s\xA1ntoma uno               S  1",
      std::string(" ") + std::string(12, '\xC4') + " Z " + std::string(12, '\xC4'),
      "zorro                     S 24",
  };
  EXPECT_EQ(indexText, testing::Join(expected, "\r\n"));
}

struct FaultCase {
  const char* name;
  void (*edit)(Sources&);
  bool index;            // the fault is found by index build
  const char* message;  // part of what the tool says
};

void Replace(std::string& text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
}

const FaultCase kFaults[] = {
    {"SymptomsOutOfOrder", [](Sources& s) { Replace(s.quest, "@sym_3\n", "@sym_4\n"); }, false,
     "quest.txt:"},
    {"SymptomMissing", [](Sources& s) { Replace(s.quest, "@sym_24\n", " nada\n"); }, false, "'sym_24' is missing"},
    {"UnknownKey", [](Sources& s) { Replace(s.quest, "@sym_2\n", "@sym_x\n"); }, false, "'sym_x'"},
    {"LineTooLong", [](Sources& s) { Replace(s.quest, "  Texto de apertura", std::string(77, 'x')); }, false,
     "longer than 76"},
    {"TextLineLooksLikeSymptom", [](Sources& s) { Replace(s.quest, " grado\n@sym_1", "Sin grado\n@sym_1"); }, false,
     "would read as a symptom"},
    {"NoCp850Form", [](Sources& s) { Replace(s.quest, "  Texto de apertura", "  \xE2\x82\xAC"); }, false,
     "code page 850"},
    {"SectionNamesMenuPage", [](Sources& s) { Replace(s.quest, "  M  Apartado > 7\n", "  M  Apartado > 5\n"); },
     false, "Anomalie 12"},
    {"PageNobodyOpens",
     [](Sources& s) {
       Replace(s.quest, "  M  Apartado > 8\n", "  M  Apartado > 7\n");
     },
     false, "no menu item opens page 8"},
    {"SymptomPageTooLong",
     [](Sources& s) {
       Replace(s.quest, " grado\n@sym_1\n", " grado\n" + [] {
         std::string filler;
         for (int i = 0; i < 19; ++i) filler += " texto\n";
         return filler;
       }() + "@sym_1\n");
     },
     false, "page 7 has 21 rows"},
    {"SymptomNumberGap", [](Sources& s) { Replace(s.symptoms, "3\tsym_3", "33\tsym_3"); }, false,
     "symptom 3 expected"},
    {"TermUnknownKey", [](Sources& s) { s.terms += "Otro\tsym_99\n"; }, true, "no symptom 'sym_99'"},
    {"TermTooLong", [](Sources& s) { s.terms += "Un texto de entrada demasiado largo\tsym_1\n"; }, true,
     "1 to 26 characters"},
    {"TermStartsWithAccent", [](Sources& s) { s.terms += "\xC3\x81nimo\tsym_1\n"; }, true, "without accent"},
    {"TermTwice", [](Sources& s) { s.terms += "ABEJA\tsym_3\n"; }, true, "given twice (first on line 4)"},
    {"TextTwiceForTwoSymptoms", [](Sources& s) { s.terms += "Abeja\tsym_5\n"; }, true, "given twice"},
    {"TextTwiceButForAccents", [](Sources& s) { s.terms += "S\xC3\xADntoma UNO\tsym_6\n"; }, true, "given twice"},
};

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << (c.index ? "index build: " : "quest build: ") << c.message;
}

class QuestToolFault : public QuestTool, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(QuestToolFault, IsRefusedAndNothingIsWritten) {
  Sources sources = SmallSources();
  GetParam().edit(sources);
  Write(sources);
  const ToolRun run = GetParam().index ? BuildIndex() : BuildQuest();
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_NE(run.out.find(GetParam().message), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(dir_ / (GetParam().index ? "INDEX-es.Txt" : "QUEST-es.Txt")));
}

INSTANTIATE_TEST_SUITE_P(Sources, QuestToolFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vermol
