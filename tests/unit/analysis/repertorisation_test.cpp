// The repertorisation's totals against sums worked by hand on three remedies, its places and their
// tie rules, the grid's columns and rows, and when the analysis's first is said to disagree.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/repertorisation.h"
#include "three_remedy_grid.h"

namespace vermol {
namespace {

using test::Profile;
using test::RankingOf;

const std::vector<SymptomProfile>& kThree = test::kThreeRemedies;
// And 14, which the analysis never reads, graded high.
const SymptomProfile kPatient = [] {
  SymptomProfile patient = test::kThreeRemediesPatient;
  patient[14] = 9;
  return patient;
}();

TEST(Repertorise, TotalsAreTheHandWorkedSums) {
  const Repertorisation rep = Repertorise(kPatient, kThree, 20);
  // log(3/3), log(3/2), log(3/1); no remedy has symptom 6, and 14 is never read.
  EXPECT_DOUBLE_EQ(rep.rarity[0], 0.0);
  EXPECT_DOUBLE_EQ(rep.rarity[1], std::log(1.5));
  EXPECT_DOUBLE_EQ(rep.rarity[2], std::log(3.0));
  EXPECT_DOUBLE_EQ(rep.rarity[5], 0.0);
  EXPECT_DOUBLE_EQ(rep.rarity[13], 0.0);
  struct Expected {
    int covered, sum;
    double weighted;
  };
  const Expected expected[] = {
      {2, 3 + 2, 2 * 3 * 0.0 + 1 * 2 * std::log(1.5)},  // symptoms 1 and 2
      {2, 1 + 3, 2 * 1 * 0.0 + 3 * 3 * std::log(3.0)},  // 1 and 3
      {2, 2 + 3, 2 * 2 * 0.0 + 1 * 3 * std::log(1.5)},  // 1 and 2; the denied 4 adds nothing
  };
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    const Expected& e = expected[r - 1];
    EXPECT_EQ(rep.Of(r).covered, e.covered);
    EXPECT_EQ(rep.Of(r).sum, e.sum);
    EXPECT_NEAR(rep.Of(r).weighted, e.weighted, 1e-12);
  }
  // All cover two: the sum decides, then (remedies 1 and 3 both 5) the weighted sum.
  EXPECT_EQ(rep.order[static_cast<std::size_t>(GridTotal::kCovered)], (std::vector<int>{3, 1, 2}));
  // Equal sums and equal coverage: the remedy number.
  EXPECT_EQ(rep.order[static_cast<std::size_t>(GridTotal::kSum)], (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(rep.order[static_cast<std::size_t>(GridTotal::kWeighted)], (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(rep.Place(GridTotal::kWeighted, 1), 3);
  EXPECT_EQ(rep.Place(GridTotal::kCovered, 3), 1);
}

TEST(RepertorisationGrid, RowsStrongestFirstThenTheDeniedSymptomsAColumnHas) {
  const RepertorisationGrid grid = BuildRepertorisationGrid(kPatient, RankingOf({1, 2, 3}), kThree, 20);
  ASSERT_EQ(grid.columns.size(), 3u);
  EXPECT_FALSE(grid.columns[2].extra);
  EXPECT_EQ(grid.columns[2].place, 3);
  std::vector<std::pair<int, int>> rows;
  for (const GridRow& row : grid.rows) rows.emplace_back(row.symptom, row.patient);
  // Equal grades keep the symptom order; 14 is never a row, 6 is one though no remedy has it.
  EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{3, 3}, {1, 2}, {2, 1}, {6, 1}, {4, 0}}));
  EXPECT_EQ(grid.presentRows, 4);
  EXPECT_EQ(grid.cells[0], (std::vector<int>{0, 3, 0}));
  EXPECT_EQ(grid.cells[4], (std::vector<int>{0, 0, 2}));
  EXPECT_TRUE(grid.Contradicts(4, 2));
  EXPECT_FALSE(grid.Contradicts(4, 0));
  EXPECT_FALSE(grid.Contradicts(0, 1));

  // A denied symptom no column's picture has is no row.
  SymptomProfile denying = kPatient;
  denying[7] = 0;
  EXPECT_EQ(BuildRepertorisationGrid(denying, RankingOf({1, 2, 3}), kThree, 20).rows.size(), 5u);
}

TEST(RepertorisationGrid, AddsWhatTheWeightedSumRanksHighAndTheAnalysisDoesNotList) {
  // Remedy 4 covers nothing: whatever its place, it is no candidate.
  std::vector<SymptomProfile> pictures = kThree;
  pictures.push_back(Profile({{5, 4}}));
  const RepertorisationGrid grid = BuildRepertorisationGrid(kPatient, RankingOf({1}), pictures, 20);
  ASSERT_EQ(grid.columns.size(), 3u);
  EXPECT_EQ(grid.columns[0].remedy, 1);
  EXPECT_EQ(grid.columns[1].remedy, 2);  // the weighted sum's order
  EXPECT_EQ(grid.columns[2].remedy, 3);
  EXPECT_TRUE(grid.columns[1].extra);
  EXPECT_EQ(grid.columns[1].place, 0);

  // Never more than four, and only from the first five.
  std::vector<SymptomProfile> many;
  for (int r = 1; r <= 9; ++r) many.push_back(Profile({{1, r}}));
  const SymptomProfile patient = Profile({{1, 5}});
  const RepertorisationGrid crowded = BuildRepertorisationGrid(patient, RankingOf({1}), many, 20);
  std::vector<int> remedies;
  for (const GridColumn& column : crowded.columns) remedies.push_back(column.remedy);
  EXPECT_EQ(remedies, (std::vector<int>{1, 9, 8, 7, 6}));
}

TEST(FindDisagreement, OnlyWhenTheFirstIsAmongTheFirstThreeOfNeitherSum) {
  // Four remedies: the fourth covers nothing and stands last by every total.
  std::vector<SymptomProfile> pictures = kThree;
  pictures.push_back(Profile({{5, 4}}));
  const std::vector<SymptomProfile>& of = pictures;
  struct Case {
    int first;
    bool said;
    int weightedFirst, sumFirst;
  };
  const Case cases[] = {
      {4, true, 2, 1},   // last everywhere: the sums put 1 first, the weighted sum 2
      {3, false, 0, 0},  // second by the sum
      {1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const RepertorisationGrid grid = BuildRepertorisationGrid(kPatient, RankingOf({c.first}), of, 20);
    const std::optional<Disagreement> d = FindDisagreement(grid);
    ASSERT_EQ(d.has_value(), c.said);
    if (d) {
      EXPECT_EQ(d->weightedFirst, c.weightedFirst);
      EXPECT_EQ(d->sumFirst, c.sumFirst);
    }
  }
  // Both sums agree on the first: it is named once.
  std::vector<SymptomProfile> agreeing = pictures;
  agreeing[1] = Profile({{1, 9}, {3, 9}});
  const std::optional<Disagreement> d = FindDisagreement(BuildRepertorisationGrid(kPatient, RankingOf({4}), agreeing, 20));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->weightedFirst, 2);
  EXPECT_EQ(d->sumFirst, 0);
  // A patient whose symptoms no remedy has: the totals say nothing.
  EXPECT_FALSE(FindDisagreement(BuildRepertorisationGrid(Profile({{6, 5}}), RankingOf({4}), of, 20)).has_value());
}

}  // namespace
}  // namespace vermol
