// The case summary on page 1: wording by the number of symptoms, the listing by grade then number,
// the limit of 15, the grades typed (converted first, as the summary's opening does), and symptoms
// beyond the questionnaire.
#include "reports/case_summary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vermol {
namespace {

constexpr int kSymptoms = 30;
const std::string kSeparator = "   -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-";
const std::string kCount = "El paciente (donde el remedio) ha sido descrito como ";
// 81 characters: the report line keeps 80.
const std::string kOneSymptom = (kCount + "no teniendo mas que uno solo").substr(0, 80);

// Page 1 of a questionnaire holds line 1; every symptom s is on line s + 1 of page 2, which starts
// at line 2, so that a listed line names its symptom.
Questionnaire SmallQuestionnaire() {
  Questionnaire quest;
  quest.lines.push_back({"Cuestionario", 0});
  for (int s = 1; s <= kSymptoms; ++s) quest.lines.push_back({"Sintoma " + std::to_string(s) + " =", static_cast<std::uint16_t>(s)});
  QuestPage opening;
  opening.headerLine = 1;
  QuestPage symptoms;
  symptoms.headerLine = 1;
  symptoms.secondLine = 2;
  symptoms.lastLine = kSymptoms + 1;
  symptoms.kind = PageKind::kSymptoms;
  quest.pages = {opening, symptoms};
  for (int s = 1; s <= kSymptoms; ++s) quest.places.push_back({0, 2, static_cast<std::uint8_t>(s)});
  return quest;
}

std::string Listed(int s, int grade) { return "Sintoma " + std::to_string(s) + " =" + std::to_string(grade); }

struct SummaryCase {
  std::string name;
  std::vector<std::pair<int, int>> grades;       // symptom, grade (converted profile)
  std::vector<std::pair<int, char>> typedGrades;  // symptom, ProfileText character not yet converted
  int symptomCount;
  int answered;
  std::map<int, std::string> lines;  // every other line of page 1 is a single space
};

const std::vector<std::string> kThinRemark{"ATENCION :", "", "   Su descripcion es incompleta !",
                                           "   Este programa le ayuda a tomar en cuenta el TADO ENTERO del",
                                           "   paciente; no conviene para cuidar los sintomas aislados.", "",
                                           "   Para obtener el mejor resultado, d\x82le la descripcion",
                                           "   mas completa posible."};

std::map<int, std::string> WithThinRemark(std::map<int, std::string> lines) {
  for (std::size_t i = 0; i < kThinRemark.size(); ++i) {
    if (!kThinRemark[i].empty()) lines[10 + static_cast<int>(i)] = kThinRemark[i];
  }
  return lines;
}

std::vector<SummaryCase> Cases() {
  std::vector<SummaryCase> cases;
  cases.push_back({"NothingAboveZero", {{1, 0}, {7, 0}}, {}, kSymptoms, 0,
                   {{2, kCount + "no teniendo sintoma."}, {3, ""}, {6, kSeparator},
                    {11, "  (Si el paciente no tiene sintomas, ..."},
                    {12, "       ... no tiene necesidad de remedio !)"}}});
  cases.push_back({"OneSymptom", {{7, 4}, {8, 0}}, {}, kSymptoms, 1,
                   WithThinRemark({{2, kOneSymptom}, {3, "   sintoma :"},
                                   {5, Listed(7, 4)}, {7, kSeparator}})});
  cases.push_back({"TwoSymptoms", {{3, 2}, {9, 6}}, {}, kSymptoms, 2,
                   WithThinRemark({{2, kCount + "teniendo los   2 sintomas,"}, {3, "   siguientes :"},
                                   {5, Listed(9, 6)}, {6, Listed(3, 2)}, {8, kSeparator}})});
  cases.push_back({"GradeThenNumber", {{10, 3}, {20, 9}, {5, 3}}, {}, kSymptoms, 3,
                   {{2, kCount + "teniendo los   3 sintomas,"}, {3, "   siguientes :"}, {5, Listed(20, 9)},
                    {6, Listed(5, 3)}, {7, Listed(10, 3)}, {9, kSeparator}}});
  {
    SummaryCase c{"Fifteen", {}, {}, kSymptoms, 15,
                  {{2, kCount + "teniendo los  15 sintomas,"}, {3, "   siguientes :"}, {21, kSeparator}}};
    for (int s = 1; s <= 15; ++s) c.grades.push_back({s, 1 + s % 9});
    // Grades 9 down to 1: symptoms 8, then 7 and 15, 6 and 14, ...
    int line = 5;
    for (int g = 9; g >= 1; --g) {
      for (int s = 1; s <= 15; ++s) {
        if (1 + s % 9 == g) c.lines[line++] = Listed(s, g);
      }
    }
    cases.push_back(c);
  }
  {
    // Sixteen at grade 5 except 3 and 16 at grade 2: the one left out is 16.
    SummaryCase c{"SixteenLeavesOutTheWeakestLast", {}, {}, kSymptoms, 16,
                  {{2, kCount + "teniendo  16 sintomas,"},
                   {3, "   en los que  15 principales son los siguientes :"},
                   {21, kSeparator}}};
    for (int s = 1; s <= 16; ++s) c.grades.push_back({s, s == 3 || s == 16 ? 2 : 5});
    int line = 5;
    for (int s = 1; s <= 15; ++s) {
      if (s != 3) c.lines[line++] = Listed(s, 5);
    }
    c.lines[line] = Listed(3, 2);
    cases.push_back(c);
  }
  cases.push_back({"TypedGradesCounted", {{4, 1}}, {{12, '7'}, {4, '-'}}, kSymptoms, 1,
                   WithThinRemark({{2, kOneSymptom}, {3, "   sintoma :"},
                                   {5, Listed(12, 7)}, {7, kSeparator}})});
  cases.push_back({"BeyondSymptomCountIgnored", {{25, 9}, {2, 3}}, {}, 20, 1,
                   WithThinRemark({{2, kOneSymptom}, {3, "   sintoma :"},
                                   {5, Listed(2, 3)}, {7, kSeparator}})});
  return cases;
}

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class CaseSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(CaseSummaryTest, WritesPageOneAndClearsPageTwo) {
  const SummaryCase& c = GetParam();
  const Questionnaire quest = SmallQuestionnaire();
  ProfileState profile;
  InitProfile(profile);
  profile.symptomCount = static_cast<std::uint16_t>(c.symptomCount);
  for (const auto& [s, g] : c.grades) profile.current[s] = static_cast<std::int8_t>(g);
  ProfileToText(profile);
  for (const auto& [s, ch] : c.typedGrades) profile.TextAt(s) = ch;
  TextToProfile(profile);  // as the summary's opening does
  ReportPages pages;
  pages.SetLine(1, 22, "old page 1");
  pages.SetLine(2, 4, "old page 2");

  EXPECT_EQ(BuildCaseSummary(profile, quest, pages), c.answered);
  for (int n = 1; n <= ReportPages::kLines; ++n) {
    const auto it = c.lines.find(n);
    EXPECT_EQ(pages.line(1, n), it == c.lines.end() ? " " : it->second) << "page 1, line " << n;
    EXPECT_EQ(pages.line(2, n), " ") << "page 2, line " << n;
  }
  for (const auto& [s, ch] : c.typedGrades) {
    EXPECT_EQ(profile.current[s], ch == '-' ? kUnanswered : ch - '0') << "symptom " << s << " converted";
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, CaseSummaryTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vermol
