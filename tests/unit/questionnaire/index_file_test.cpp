#include <gtest/gtest.h>

#include "quest_test_support.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {
namespace {

using testing::Join;
using testing::Load;
using testing::Loaded;
using testing::MinimalQuest;

// An index line: the entry text in columns 1 to 26, column 27, then the number field.
std::string Entry(const std::string& text, const std::string& field, char mark = 'S') {
  std::string line = text;
  line.resize(26, ' ');
  return line + mark + field;
}

// The index read against a questionnaire of 12 symptoms.
void LoadIndex(Loaded& out, const std::vector<std::string>& lines, const std::string& lineEnd = "\n") {
  const std::string quest = Join(MinimalQuest(2));
  const std::string index = Join(lines, lineEnd);
  Load(out, &quest, &index);
  ASSERT_EQ(out.result, LoadResult::kLoaded);
  ASSERT_EQ(out.quest.SymptomCount(), 12);
}

struct NumberCase {
  std::string line;
  int symptom;  // 0: rejected with the warning
};

class IndexNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(IndexNumberTest, ReadsTheSymptomNumber) {
  Loaded l;
  LoadIndex(l, {GetParam().line});
  EXPECT_EQ(l.quest.IndexLine(1).symptom, GetParam().symptom);
  EXPECT_EQ(l.quest.IndexLine(1).text, GetParam().line);  // a rejected line stays in the index
  if (GetParam().symptom > 0) {
    EXPECT_TRUE(l.sink.shown.empty());
    return;
  }
  ASSERT_EQ(l.sink.shown.size(), 1u);
  EXPECT_EQ(l.sink.shown[0].options, 0x0800);
  EXPECT_EQ(l.sink.shown[0].formatted,
            "\x03" "Anomalie dans INDEX-es.Txt\r\x03\"" + GetParam().line + "\"");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IndexNumberTest,
    ::testing::Values(NumberCase{Entry("Apetito", " 12"), 12}, NumberCase{Entry("Apetito", "  7"), 7},
                      NumberCase{Entry("Apetito", "007"), 7}, NumberCase{Entry("Apetito", "3"), 3},
                      NumberCase{Entry("Apetito", "12 "), 0}, NumberCase{Entry("Apetito", "1 2"), 0},
                      NumberCase{Entry("Apetito", ""), 0}, NumberCase{Entry("Apetito", "   "), 0},
                      NumberCase{Entry("Apetito", "+12"), 0}, NumberCase{Entry("Apetito", "  0"), 0},
                      NumberCase{Entry("Apetito", " 13"), 0},  // the questionnaire has 12 symptoms
                      NumberCase{Entry("Apetito", " 12", 's'), 0}, NumberCase{"Apetito S 12", 0},
                      NumberCase{Entry("100% seguro %d", "x"), 0}));

TEST(IndexFile, WarningShowsPercentSignsLiterally) {
  Loaded l;
  const std::string line = Entry("Dolor %d al 50%%", " 99");
  LoadIndex(l, {line});
  ASSERT_EQ(l.sink.shown.size(), 1u);
  EXPECT_NE(l.sink.shown[0].formatted.find("\"Dolor %d al 50%% "), std::string::npos);
}

TEST(IndexFile, SubHeadingsNameNoSymptomAndRaiseNoWarning) {
  Loaded l;
  LoadIndex(l, {Entry("Cabeza", "  1"), " dolor de", "", Entry("Calor", "  2")});
  EXPECT_TRUE(l.sink.shown.empty());
  EXPECT_EQ(l.quest.IndexLineCount(), 4);
  EXPECT_EQ(l.quest.IndexLine(2).symptom, 0);
  EXPECT_EQ(l.quest.IndexLine(3).text, " ");  // an empty line is one blank
  EXPECT_EQ(l.quest.IndexLine(4).symptom, 2);
}

TEST(IndexFile, TrailingLinesStartingWithABlankAreDropped) {
  Loaded l;
  LoadIndex(l, {Entry("Cabeza", "  1"), " uno", Entry("Calor", "  2"), " a", "", " b", "   ", " c"});
  EXPECT_EQ(l.quest.IndexLineCount(), 3);

  Loaded blank;
  LoadIndex(blank, {" solo", " blancos"});
  EXPECT_EQ(blank.quest.IndexLineCount(), 1);  // never below one line
}

TEST(IndexFile, LinesAreCutTo30AndTheFileTo1300Lines) {
  std::vector<std::string> lines(1400, Entry("Apetito", "  1"));
  lines[0] = Entry("Apetito", "  1") + " resto";
  lines[1300] = "Zanahoria sin numero";
  Loaded l;
  LoadIndex(l, lines, "\r\n");
  EXPECT_TRUE(l.sink.shown.empty());  // the cut keeps " resto" out; line 1301 is not read
  EXPECT_EQ(l.quest.IndexLineCount(), 1300);
  EXPECT_EQ(l.quest.IndexLine(1).text, Entry("Apetito", "  1"));
  EXPECT_EQ(l.quest.IndexLine(1).symptom, 1);
}

TEST(IndexFile, LetterStartsFollowTheUpperCaseOrder) {
  Loaded l;
  LoadIndex(l, {
                   Entry("Apetito", "  1"),   // 1
                   " en ayunas",              // 2
                   Entry("agua", "  2"),      // 3
                   Entry("calor", "  3"),     // 4
                   Entry("Cefalea", "  4"),   // 5
                   Entry("Miedo", "  5"),     // 6
                   Entry("sed", "  6"),       // 7
                   Entry("\xB5nimo", "  7"),  // 8: a cp850 capital comes after every ASCII letter
               });
  struct Expected {
    char letter;
    int line;
  };
  for (const Expected& e : {Expected{'A', 1}, Expected{'a', 1}, Expected{'B', 4}, Expected{'C', 4},
                            Expected{'D', 6}, Expected{'M', 6}, Expected{'N', 7}, Expected{'S', 7},
                            Expected{'T', 8}, Expected{'X', 8}, Expected{'Z', 8}}) {
    EXPECT_EQ(l.quest.IndexLetterStart(e.letter), e.line) << e.letter;
  }
}

TEST(IndexFile, LetterWithoutEntriesGivesTheLastLineAtTheEnd) {
  Loaded l;
  LoadIndex(l, {Entry("Apetito", "  1"), " de noche", Entry("Boca", "  2")});
  EXPECT_EQ(l.quest.IndexLetterStart('B'), 3);
  EXPECT_EQ(l.quest.IndexLetterStart('C'), 3);  // no 'C' or later: the last line
  EXPECT_EQ(l.quest.IndexLetterStart('Z'), 3);
}

TEST(IndexFile, WithoutAQuestionnaireAnySymptomOfTheProfileIsAccepted) {
  const std::string index = Join({Entry("Sed", "278"), Entry("Sed", "279")});
  Loaded l;
  Load(l, nullptr, &index);
  EXPECT_EQ(l.quest.IndexLine(1).symptom, 278);
  EXPECT_EQ(l.quest.IndexLine(2).symptom, 0);
  EXPECT_EQ(l.sink.shown.size(), 1u);
}

TEST(IndexFile, NotReadAfterAQuestionnaireAnomaly) {
  std::vector<std::string> quest = MinimalQuest();
  quest[0] = "Sin cabecera";
  const std::string questText = Join(quest);
  const std::string index = Join({"mala linea"});
  Loaded l;
  Load(l, &questText, &index);
  EXPECT_EQ(l.result, LoadResult::kAnomaly);
  EXPECT_EQ(l.sink.shown.size(), 1u);  // only the anomaly, no index warning after it
  EXPECT_EQ(l.quest.IndexLineCount(), 0);
}

}  // namespace
}  // namespace vermol
