// The repertorisation grid as text: the heads with the places and the staggered short names, the
// cells with the mark of a denied symptom, the totals and their places, the split into printed
// pages of 80 columns, the report's excerpt, and the line that tells the probable remedies when
// the repertorisation disagrees with the analysis; the probability row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/remedy_abbreviation.h"
#include "reports/repertorisation_text.h"
#include "three_remedy_grid.h"

namespace vermol {
namespace {

using test::RankingOf;

const std::vector<SymptomProfile>& kPictures = test::kThreeRemedies;
const SymptomProfile& kPatient = test::kThreeRemediesPatient;
const std::vector<std::string> kNames{"NUX VOMICA", "IGNATIA AMARA", "FOO BARIUM"};

PatientName NameOf(int remedy) { return MakeName(kNames[static_cast<std::size_t>(remedy - 1)]); }

RepertorisationGrid Grid(const Ranking& ranking, const std::vector<SymptomProfile>& pictures = kPictures,
                         const SymptomProfile& patient = kPatient) {
  return BuildRepertorisationGrid(patient, ranking, pictures, 20);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(RepertorisationText, TheGridLineByLine) {
  const Questionnaire quest;  // no symptom lines: the rows are named by number
  const GridText text = MakeGridText(Grid(RankingOf({1, 2, 3})), quest, NameOf, kGridPrintLabelWidth);
  // Weighted sums: 2 log 1.5, 9 log 3 and 3 log 1.5, rounded.
  EXPECT_EQ(Joined(GridLines(text, 0, text.Columns())), "Puesto en el an\xA0lisis" R"(        1    2    3
Remedio                    Nux-v.    Foo-b.
Sintoma               Pac       Ign.
Sintoma 3               3         3
Sintoma 1               2    3    1    2
Sintoma 2               1    2         3
Sintoma 6               1
Sintoma 4               0             !2
-----------------------------------------
Sintomas cubiertos           2    2    2
  puesto                     2    3    1
Suma de grados               5    4    5
  puesto                     1    3    2
Suma ponderada               1   10    1
  puesto                     3    1    2
)");
}

// The second opinion's row under the totals: each column's remedy's probability, rounded as the
// probabilities window rounds it, the extremes never shown as certainty; and its legend.
TEST(RepertorisationText, TheProbabilityRowUnderTheTotals) {
  const Questionnaire quest;
  const std::vector<double> probabilities{0.004, 0.995, 0.0012};  // remedies 1, 2, 3
  const GridText text = MakeGridText(Grid(RankingOf({3, 1, 2})), quest, NameOf, kGridPrintLabelWidth, probabilities);
  const std::vector<std::string> lines = GridLines(text, 0, text.Columns());
  EXPECT_EQ(lines.back(), "Probabilidad               <1%  <1% >99%");
  EXPECT_EQ(lines[lines.size() - 2], "  puesto                     2    3    1") << "the totals stay where they were";
  const std::vector<std::string> legend = GridLegend(text, 0, text.Columns());
  EXPECT_EQ(legend[legend.size() - 2].rfind("Probabilidad   : ", 0), 0u);
  EXPECT_EQ(GridLines(MakeGridText(Grid(RankingOf({3, 1, 2})), quest, NameOf, kGridPrintLabelWidth), 0, 3).back(),
            "  puesto                     2    3    1") << "no probabilities, no row";

  const struct {
    double probability;
    const char* cell;
  } cells[] = {{0, " <1% "}, {0.0049, " <1% "}, {0.01, "  1% "}, {0.054, "  5% "}, {0.625, " 63% "},
               {0.99, " 99% "}, {0.9951, ">99% "}, {1, ">99% "}};
  for (const auto& c : cells) EXPECT_EQ(GridProbabilityCell(c.probability), c.cell) << c.probability;
}

TEST(RemedyAbbreviation, TheTableFirstThenMadeFromTheName) {
  const struct {
    const char* name;
    const char* abbreviation;
  } cases[] = {
      {"NUX VOMICA", "Nux-v."}, {"IGNATIA AMARA", "Ign."}, {"CALCAREA CARBONICA", "Calc."}, {"SULPHUR", "Sulph."},
      {"FOO BARIUM", "Foo-b."},  // no such remedy in the table
      {"ZZZ", "Zzz"},            // nothing cut, so no dot
      {"REMEDIO 012", "Reme-0."},
  };
  for (const auto& c : cases) EXPECT_EQ(RemedyAbbreviation(MakeName(c.name)), c.abbreviation) << c.name;
}

}  // namespace
}  // namespace vermol
