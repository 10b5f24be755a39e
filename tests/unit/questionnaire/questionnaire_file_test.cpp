#include "questionnaire/questionnaire_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/system/fatal_io_error.h"
#include "quest_test_support.h"

namespace vermol {
namespace {

using testing::Join;
using testing::Load;
using testing::Loaded;
using testing::MinimalQuest;
using testing::Sym;

const std::string kIndex = "Apetito                   S  1\n";

void LoadLines(Loaded& out, const std::vector<std::string>& lines) {
  const std::string text = Join(lines);
  Load(out, &text, &kIndex);
}

TEST(QuestionnaireFile, MinimalQuestionnaireGivesItsTables) {
  Loaded l;
  LoadLines(l, MinimalQuest());
  ASSERT_EQ(l.result, LoadResult::kLoaded);
  EXPECT_TRUE(l.sink.shown.empty());
  EXPECT_EQ(l.quest.LineCount(), 38);
  EXPECT_EQ(l.quest.PageCount(), 10);
  EXPECT_EQ(l.quest.ItemCount(), 8);
  EXPECT_EQ(l.quest.SymptomCount(), 8);
  EXPECT_EQ(l.profile.symptomCount, 8);

  const QuestPage& opening = l.quest.Page(1);
  EXPECT_EQ(opening.kind, PageKind::kOpening);
  EXPECT_EQ(opening.headerLine, 1);
  EXPECT_EQ(opening.secondLine, 2);
  EXPECT_EQ(opening.lastLine, 3);
  const QuestPage& menu = l.quest.Page(2);
  EXPECT_EQ(menu.kind, PageKind::kMenu);
  EXPECT_EQ(menu.firstItem, 1);
  EXPECT_EQ(menu.lastItem, 4);
  EXPECT_EQ(l.quest.Page(6).firstItem, 8);
  EXPECT_EQ(l.quest.Page(6).lastItem, 8);  // a single item is first and last
  const QuestPage& symptoms = l.quest.Page(8);
  EXPECT_EQ(symptoms.kind, PageKind::kSymptoms);
  EXPECT_EQ(symptoms.headerLine, 26);
  EXPECT_EQ(symptoms.firstSymptom, 3);  // numbering goes on from page 7
  EXPECT_EQ(symptoms.lastSymptom, 4);

  const QuestItem& top = l.quest.Item(2);
  EXPECT_EQ(top.parent, 0);
  EXPECT_EQ(top.page, 2);
  EXPECT_EQ(top.lineInPage, 3);
  EXPECT_EQ(top.targetPage, 4);
  const QuestItem& sub = l.quest.Item(6);
  EXPECT_EQ(sub.parent, 2);
  EXPECT_EQ(sub.page, 4);
  EXPECT_EQ(sub.lineInPage, 2);
  EXPECT_EQ(sub.targetPage, 8);

  const SymptomPlace& place = l.quest.Place(4);
  EXPECT_EQ(place.item, 6);
  EXPECT_EQ(place.page, 8);
  EXPECT_EQ(place.lineInPage, 3);
  EXPECT_EQ(l.quest.SymptomLine(4), 29);
  EXPECT_EQ(l.quest.Line(29).symptom, 4);
  EXPECT_EQ(l.quest.Line(29).text, Sym("sintoma 4"));
  EXPECT_EQ(l.quest.Line(28).symptom, 3);
  EXPECT_EQ(l.quest.Line(27).symptom, 0);  // the page's second line is text
}

TEST(QuestionnaireFile, LastLineBelongsToNoPage) {
  Loaded l;
  LoadLines(l, MinimalQuest());
  EXPECT_EQ(l.quest.Page(10).headerLine, 34);
  EXPECT_EQ(l.quest.Page(10).lastLine, 37);
  EXPECT_EQ(l.quest.Line(38).text, "fin");

  // The last line is not read as a symptom even when it looks like one.
  std::vector<std::string> lines = MinimalQuest();
  lines.back() = Sym("no cuenta");
  Loaded m;
  LoadLines(m, lines);
  EXPECT_EQ(m.quest.SymptomCount(), 8);
  EXPECT_EQ(m.quest.Line(38).symptom, 0);
}

TEST(QuestionnaireFile, SeveralItemsNamingOnePageTakeTheHighest) {
  std::vector<std::string> lines = MinimalQuest();
  lines[7] = "  C Tres >4";   // items 2 and 3 both open page 4
  lines[20] = "  M Apartado >8";  // items 6 and 8 both open page 8
  Loaded l;
  LoadLines(l, lines);
  ASSERT_EQ(l.result, LoadResult::kLoaded);
  EXPECT_EQ(l.quest.Item(6).parent, 3);
  EXPECT_EQ(l.quest.Item(7).parent, 0);  // page 5 is named by no top-level item
  EXPECT_EQ(l.quest.Place(3).item, 8);
  EXPECT_EQ(l.quest.Place(7).item, 0);  // page 10 is named by no sub-item
}

TEST(QuestionnaireFile, EmptyFileGivesNoPageAndNoError) {
  const std::string empty;
  Loaded l;
  l.profile.symptomCount = 99;
  Load(l, &empty, &kIndex);
  EXPECT_EQ(l.result, LoadResult::kLoaded);
  EXPECT_TRUE(l.sink.shown.empty());
  EXPECT_EQ(l.quest.LineCount(), 0);
  EXPECT_EQ(l.quest.PageCount(), 0);
  EXPECT_EQ(l.quest.SymptomCount(), 0);
  EXPECT_EQ(l.profile.symptomCount, 0);
  EXPECT_EQ(l.quest.IndexLineCount(), 1);  // the index is still read
}

TEST(QuestionnaireFile, CrLfReadsAsLf) {
  std::vector<std::string> lines = MinimalQuest();
  lines[2] = "";
  const std::string lf = Join(lines, "\n");
  const std::string crlf = Join(lines, "\r\n");
  Loaded a, b;
  Load(a, &lf, &kIndex);
  Load(b, &crlf, &kIndex);
  ASSERT_EQ(b.result, LoadResult::kLoaded);
  ASSERT_EQ(a.quest.LineCount(), b.quest.LineCount());
  for (int n = 1; n <= a.quest.LineCount(); ++n) {
    EXPECT_EQ(a.quest.Line(n).text, b.quest.Line(n).text) << "line " << n;
    EXPECT_EQ(b.quest.Line(n).text.find('\r'), std::string::npos);
  }
  EXPECT_EQ(b.quest.Line(3).text, "   ");  // an empty line is three blanks
  EXPECT_EQ(b.quest.SymptomCount(), 8);
}

TEST(QuestionnaireFile, LinesAreCutTo76AndTheFileTo630Lines) {
  std::vector<std::string> lines = MinimalQuest();
  lines[1] = std::string(90, 'x');
  lines.insert(lines.end() - 1, 700, " relleno");
  Loaded l;
  LoadLines(l, lines);
  ASSERT_EQ(l.result, LoadResult::kLoaded);
  EXPECT_EQ(l.quest.LineCount(), 630);
  EXPECT_EQ(l.quest.Line(2).text, std::string(76, 'x'));
  EXPECT_EQ(l.quest.Page(10).lastLine, 629);
}

TEST(QuestionnaireFile, AccessorsOutsideTheTablesGiveEmptyRecords) {
  Loaded l;
  LoadLines(l, MinimalQuest());
  EXPECT_EQ(l.quest.Line(0).text, "");
  EXPECT_EQ(l.quest.Line(39).text, "");
  EXPECT_EQ(l.quest.Page(11).headerLine, 0);
  EXPECT_EQ(l.quest.Item(-3).targetPage, 0);
  EXPECT_EQ(l.quest.Place(9).page, 0);
  EXPECT_EQ(l.quest.SymptomLine(9), 0);
  EXPECT_EQ(l.quest.IndexLine(1301).symptom, 0);
}

// The page an item opens, from its line: the sub-item on line 12 of a questionnaire with symptom
// pages 7 to 12.
struct TargetCase {
  const char* line;
  int target;  // 0: anomaly 5
};

class ItemTargetTest : public ::testing::TestWithParam<TargetCase> {};

std::string WithDigitsAt68(const std::string& head, const std::string& digits) {
  std::string line = head;
  line.resize(67, ' ');
  return line + digits;
}

TEST_P(ItemTargetTest, ReadsTheNumberBehindTheArrow) {
  std::vector<std::string> lines = MinimalQuest(2);
  lines[11] = GetParam().line;
  Loaded l;
  LoadLines(l, lines);
  if (GetParam().target == 0) {
    ASSERT_EQ(l.result, LoadResult::kAnomaly);
    EXPECT_EQ(l.quest.anomaly.number, 5);
    return;
  }
  ASSERT_EQ(l.result, LoadResult::kLoaded) << l.quest.anomaly.number;
  EXPECT_EQ(l.quest.Item(5).targetPage, GetParam().target);
}

const std::string kNoArrowTwoDigits = WithDigitsAt68("  M Apartado 9 sin flecha", "  11");
const std::string kNoArrowOneDigit = WithDigitsAt68("  M Apartado", "     8");
const std::string kNoArrowDigitAt74 = WithDigitsAt68("  M Apartado", "      8");

INSTANTIATE_TEST_SUITE_P(
    Lines, ItemTargetTest,
    ::testing::Values(TargetCase{"  M Apartado > 12", 12}, TargetCase{"  M Apartado > 12 y mas", 12},
                      TargetCase{"  M Apartado >12x", 12}, TargetCase{"  M Apartado >8", 8},
                      TargetCase{"  M Apartado > 0 7", 7}, TargetCase{"  M Ap 3 >9", 9},
                      TargetCase{kNoArrowTwoDigits.c_str(), 11}, TargetCase{kNoArrowOneDigit.c_str(), 8},
                      TargetCase{"  M Apartado > 7 mas", 0}, TargetCase{"  M Apartado >7a", 0},
                      TargetCase{"  M Apartado sin destino", 0}, TargetCase{"  M Apartado >", 0},
                      TargetCase{kNoArrowDigitAt74.c_str(), 0}));

// Each malformed questionnaire stops with its anomaly, the line, page and "ligne" shown.
struct AnomalyCase {
  const char* name;
  std::function<void(std::vector<std::string>&)> edit;
  int number, line, page, lineOfPage;
};

void Append(std::vector<std::string>& lines, std::initializer_list<std::string> more) {
  lines.pop_back();
  lines.insert(lines.end(), more);
}

const AnomalyCase kAnomalies[] = {
    {"FirstLineNotHeader", [](auto& l) { l[0] = "X Apertura"; }, 1, 1, 1, 1},
    {"HeaderThenOneLine", [](auto& l) { Append(l, {"P Extra", "x"}); }, 2, 39, 11, 1},
    {"HeaderIsLastLine", [](auto& l) { Append(l, {"P Extra"}); }, 2, 39, 11, 1},
    {"HeaderThirdLast", [](auto& l) { Append(l, {"P Extra", "x", "y"}); }, 3, 40, 11, 1},
    {"TwentyNinthItem",
     [](auto& l) { l.insert(l.begin() + 12, 24, "  M Otro >7"); }, 4, 37, 3, 27},
    {"TargetNotAnInteger", [](auto& l) { l[11] = "  M Apartado > 7 mas"; }, 5, 13, 3, 3},
    {"MenuPageWithoutItem", [](auto& l) { l[14] = "  x ningun apartado"; }, 6, 16, 4, 3},
    {"SymptomWithoutEquals", [](auto& l) { l[23] = "S corto"; }, 7, 26, 7, 3},
    {"EqualsInColumn71", [](auto& l) { l[23] = std::string("S") + std::string(69, ' ') + "=  "; }, 7, 26, 7, 3},
    {"SymptomPageWithoutSymptom",
     [](auto& l) {
       l[27] = " texto";
       l[28] = " texto";
     },
     8, 30, 8, 4},
    {"ThirtyOnePages",
     [](auto& l) {
       l.pop_back();
       for (int p = 11; p <= 31; ++p) l.insert(l.end(), {"P Mas", " x", Sym("a"), Sym("b")});
       l.push_back("fin");
     },
     9, 118, 31, 1},
    {"Symptom279",
     [](auto& l) {
       l.pop_back();
       l.insert(l.end(), {"P Muchos", " x"});
       l.insert(l.end(), 271, Sym("otro"));
       l.push_back("fin");
     },
     10, 311, 11, 273},
    {"TopLevelItemNamesSymptomPage", [](auto& l) { l[8] = "  C Cuatro >7"; }, 11, 10, 2, 6},
    {"TopLevelItemNamesMainMenu", [](auto& l) { l[5] = "  C Uno >2"; }, 11, 10, 2, 3},
    {"SubItemNamesMissingPage", [](auto& l) { l[20] = "  M Apartado >11"; }, 12, 22, 6, 3},
    {"SubItemNamesMenuPage", [](auto& l) { l[20] = "  M Apartado >5"; }, 12, 22, 6, 3},
    {"MainMenuWithFiveItems", [](auto& l) { l.insert(l.begin() + 9, "  C Cinco >6"); }, 13, 11, 2, 7},
    {"MainMenuWithThreeItems", [](auto& l) { l[8] = "  x nada"; }, 13, 10, 2, 6},
    {"OpeningPageOnly", [](auto& l) { l = {"P Apertura", " a", " b", "fin"}; }, 13, 4, 2, 1},
};

void PrintTo(const AnomalyCase& c, std::ostream* out) {
  *out << "anomaly " << c.number << " at line " << c.line << " (page " << c.page << ", line " << c.lineOfPage << ")";
}

class AnomalyTest : public ::testing::TestWithParam<AnomalyCase> {};

TEST_P(AnomalyTest, IsShownAndStopsTheLoad) {
  std::vector<std::string> lines = MinimalQuest();
  GetParam().edit(lines);
  Loaded l;
  LoadLines(l, lines);
  ASSERT_EQ(l.result, LoadResult::kAnomaly);
  ASSERT_EQ(l.sink.shown.size(), 1u);
  const auto& shown = l.sink.shown[0];
  EXPECT_EQ(shown.options, 0x0801);
  const std::vector<std::int32_t> expected = {GetParam().number, GetParam().line, GetParam().page,
                                              GetParam().lineOfPage};
  EXPECT_EQ(shown.params, expected);
  EXPECT_EQ(l.quest.anomaly.number, GetParam().number);
  EXPECT_TRUE(l.missing.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, AnomalyTest, ::testing::ValuesIn(kAnomalies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionnaireFile, AnomalyTextIsThreeCentredLines) {
  std::vector<std::string> lines = MinimalQuest();
  lines[11] = "  M Apartado > 7 mas";
  Loaded l;
  LoadLines(l, lines);
  ASSERT_EQ(l.sink.shown.size(), 1u);
  EXPECT_EQ(l.sink.shown[0].formatted,
            "\x03" "Anomalie 5 dans QUEST-es.Txt\r"
            "\x03" "vers la 13 ieme ligne du questionnaire\r"
            "\x03" "ou page 3, ligne 3\r");
}

TEST(QuestionnaireFile, MissingFilesGoToTheCallbackByName) {
  const std::string quest = Join(MinimalQuest());
  struct Case {
    const std::string* quest;
    const std::string* index;
    std::vector<std::string> missing;
    int indexLines;
  };
  const Case cases[] = {
      {nullptr, &kIndex, {"QUEST-es.Txt"}, 1},  // the index is read all the same
      {&quest, nullptr, {"INDEX-es.Txt"}, 0},
      {nullptr, nullptr, {"QUEST-es.Txt", "INDEX-es.Txt"}, 0},
  };
  for (const Case& c : cases) {
    Loaded l;
    Load(l, c.quest, c.index);
    EXPECT_EQ(l.result, LoadResult::kLoaded);
    EXPECT_EQ(l.missing, c.missing);
    EXPECT_EQ(l.quest.IndexLineCount(), c.indexLines);
    EXPECT_EQ(l.quest.IndexLetterStart('M'), 1);  // a letter start always names a line of the block
    EXPECT_TRUE(l.sink.shown.empty());
  }
}

TEST(QuestionnaireFile, ReadErrorIsFatal) {
  for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt"}) {
    MemoryFileSystem files;
    files.Put("QUEST-es.Txt", Join(MinimalQuest()));
    files.Put("INDEX-es.Txt", kIndex);
    files.FailReading(name, 31);
    Questionnaire quest;
    ProfileState profile;
    testing::RecordingSink sink;
    try {
      LoadQuestionnaire(quest, profile, files, sink, [](std::string_view) {});
      ADD_FAILURE() << "no error for " << name;
    } catch (const FatalIoError& error) {
      EXPECT_EQ(error.Status(), 31);
      EXPECT_EQ(error.FileName(), name);
    }
    EXPECT_EQ(files.OpenFiles(), 0);  // closed before the error is raised
  }
}

TEST(QuestionnaireFile, ReleaseEmptiesEveryTable) {
  Loaded l;
  LoadLines(l, MinimalQuest());
  ReleaseQuestionnaire(l.quest);
  EXPECT_EQ(l.quest.LineCount(), 0);
  EXPECT_EQ(l.quest.PageCount(), 0);
  EXPECT_EQ(l.quest.ItemCount(), 0);
  EXPECT_EQ(l.quest.SymptomCount(), 0);
  EXPECT_EQ(l.quest.IndexLineCount(), 0);
  EXPECT_TRUE(l.quest.index.empty());
}

}  // namespace
}  // namespace vermol
