// The follow-up history's words where they can go wrong: every line within the 76 columns a
// printed line allows (long prescriptions and notes cut, never wrapped into the margin), the
// outcome said only once judged, and pages that never end on a heading.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "reports/visit_history_text.h"

namespace vermol {
namespace {

// One part (item 1) with one page (item 2) holding symptoms 1 and 2.
Questionnaire OnePart() {
  Questionnaire quest;
  quest.lines = {{"Apertura", 0},
                 {"Plan", 0},
                 {"  C  1. Psique ......... > 3", 0},
                 {"Parte 1: Psique", 0},
                 {"  M  Humor y emociones ......... > 4", 0},
                 {"Preguntas: Humor", 0},
                 {"S  Tristeza" + std::string(60, ' ') + "=", 1},
                 {"S  Llanto" + std::string(62, ' ') + "=", 2}};
  QuestPage opening;
  opening.headerLine = 1;
  QuestPage menu{2, 3, 3, PageKind::kMenu, 1, 1, 0, 0};
  QuestPage part{4, 5, 5, PageKind::kMenu, 2, 2, 0, 0};
  QuestPage symptoms{6, 7, 8, PageKind::kSymptoms, 0, 0, 1, 2};
  quest.pages = {opening, menu, part, symptoms};
  quest.items = {{0, 2, 1, 3}, {1, 3, 1, 4}};
  quest.places = {{2, 4, 1}, {2, 4, 2}};
  return quest;
}

// Holds texts too long for one printed line: a 90-character second line in the prescription's note
// and an outcome note of 80. Symptom 1 is graded 9 and symptom 2 is denied with 0, so both kinds
// of answer appear.
Visit LongVisit() {
  Visit visit;
  visit.patient.name = MakeName("GARCIA");
  visit.when.year = 2026;
  visit.when.month = 12;
  visit.when.day = 24;
  visit.prescription = {0, std::string(30, 'R'), std::string(15, 'P'), std::string(40, 'S'),
                        std::string(60, 'n') + "\n" + std::string(90, 'm')};
  visit.outcome = Outcome::kMuchWorse;
  visit.outcomeNote = std::string(80, 'o');
  visit.profile[1] = 9;
  visit.profile[2] = 0;
  visit.ranking = {{3, MakeName("SEPIA"), 0.5}};
  return visit;
}

TEST(VisitHistoryText, EveryLineFitsThePrintedWidth) {
  const Questionnaire quest = OnePart();
  const Visit visit = LongVisit();
  // The second visit changes both grades, 9 to 2 and 0 to 5, so the comparison has differences to
  // print.
  Visit other = visit;
  other.profile[1] = 2;
  other.profile[2] = 5;
  // One entry for each way a visit is put into words: in full, compared with another, as printed
  // history, and as a list line with its heading.
  const std::vector<std::vector<std::string>> texts = {
      VisitLines(visit, quest),
      ComparisonLines(CompareVisits(visit, other, quest), visit, other, quest),
      HistoryPrintLines({visit, other}),
      {VisitListLine(visit), VisitListHeading()},
  };
  for (const auto& lines : texts) {
    for (const std::string& line : lines) EXPECT_LE(line.size(), kHistoryLineWidth) << line;
  }
}

TEST(VisitHistoryText, AVisitUnderItsPartAndPageWithItsGrades) {
  const Questionnaire quest = OnePart();
  const std::vector<std::string> lines = VisitLines(LongVisit(), quest);
  // Gives the index of the line equal to the text, or lines.size() when there is none; the
  // assertion on the part's heading therefore has to come before its index is used.
  const auto at = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  const auto part = at("Parte 1: Psique");
  ASSERT_LT(part, static_cast<long>(lines.size()));
  EXPECT_EQ(lines[static_cast<std::size_t>(part + 1)], "  Humor y emociones");
  // The questionnaire's leading mark and its filling up to the equals sign are gone; the symptom
  // is indented by four blanks, two more than its page.
  EXPECT_EQ(lines[static_cast<std::size_t>(part + 2)].substr(0, 12), "    Tristeza");
  // The grade is the last character of a symptom's line.
  EXPECT_EQ(lines[static_cast<std::size_t>(part + 2)].back(), '9');
  EXPECT_EQ(lines[static_cast<std::size_t>(part + 3)].back(), '0') << "a denial is an answer";
  // The outcome stands above the answers and the ranking below them.
  EXPECT_LT(at("Resultado : mucho peor"), part);
  EXPECT_LT(part, at("  1/ SEPIA                Muy posible       (< 1 %)"));
}

TEST(VisitHistoryText, OutcomeShownOnlyOnceJudged) {
  struct Case {
    Outcome outcome;
    std::string listed;
  };
  const std::vector<Case> cases = {{Outcome::kNotJudged, "-"},      {Outcome::kMuchBetter, "mucho mejor"},
                                   {Outcome::kSame, "igual"},       {Outcome::kWorse, "peor"},
                                   {Outcome::kNotAssessable, "no valorable"}};
  for (const Case& c : cases) {
    Visit visit;
    visit.outcome = c.outcome;
    visit.prescription.remedyName = "SEPIA";
    const std::string line = VisitListLine(visit);
    // The outcome closes the list line, so the tail of the same length is compared; an outcome not
    // yet judged leaves a dash there.
    EXPECT_EQ(line.substr(line.size() - c.listed.size()), c.listed);
  }
  // A visit without a prescription must say so in the list instead of leaving the remedy blank.
  Visit none;
  EXPECT_NE(VisitListLine(none).find("(sin prescripci\xA2n)"), std::string::npos);
}

TEST(VisitHistoryText, PagesNeverEndOnAHeading) {
  std::vector<std::string> lines;
  // Every tenth line is a heading at the margin and the rest are indented by two blanks.
  for (int i = 0; i < 130; ++i) lines.push_back(i % 10 == 0 ? "Parte " + std::to_string(i) : "  linea " + std::to_string(i));
  lines[51] = "Parte 51";  // would end the first page, its lines on the second
  const auto pages = HistoryPages(lines, kHistoryPrintedLines);
  // Moving index 51 to the next page leaves 51 lines on the first and 79 for the other two.
  ASSERT_EQ(pages.size(), 3u);
  std::size_t total = 0;
  for (const auto& page : pages) {
    EXPECT_LE(page.size(), kHistoryPrintedLines);
    total += page.size();
  }
  // Moving a heading may neither drop nor repeat a line.
  EXPECT_EQ(total, lines.size());
  EXPECT_EQ(pages[1].front(), "Parte 51");
  EXPECT_EQ(HistoryPages({}, kHistoryPrintedLines).size(), 1u) << "an empty text still prints its heading";
}

}  // namespace
}  // namespace vermol
