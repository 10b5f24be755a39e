#include "analysis/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vermol {
namespace {

const double kHighest = std::log(19999.0) / 2;  // the score of r = 0.9999

TEST(LikenessScore, FisherZWithItsLimits) {
  const struct {
    std::int64_t dot;
    double score;
  } cases[] = {
      {100000000, kHighest},   {99990001, kHighest},  {400000000000, kHighest},
      {-99990001, -kHighest},  {-100000000, -kHighest}, {100000, 0.0},
      {-100000, 0.0},          {0, 0.0},              {50000000, std::atanh(0.5)},
      {-100001, std::atanh(-0.00100001)},
  };
  for (const auto& c : cases) EXPECT_NEAR(LikenessScore(c.dot), c.score, 1e-12) << c.dot;
  EXPECT_FALSE(std::signbit(LikenessScore(-100000))) << "a score of 0 is never negative";
}

TEST(ComputeLikenessScores, CorrelatesEveryRemedyWithThePatient) {
  RemedyCoordinateTable table{};
  FactorCoordinates patient{}, opposite{}, orthogonal{}, foreign{};
  patient[0] = 10000;
  opposite[0] = -10000;
  orthogonal[1] = 10000;
  foreign.fill(32767);  // a foreign cache: sums far past 32 bits
  SetRecord(table, 1, patient);
  SetRecord(table, 2, opposite);
  SetRecord(table, 3, orthogonal);
  SetRecord(table, 4, foreign);
  const std::vector<double> scores = ComputeLikenessScores(patient, table, 4);
  ASSERT_EQ(scores.size(), 4u);
  EXPECT_NEAR(scores[0], kHighest, 1e-12);
  EXPECT_NEAR(scores[1], -kHighest, 1e-12);
  EXPECT_EQ(scores[2], 0.0);
  EXPECT_NEAR(scores[3], kHighest, 1e-12);
}

// The scores of a patient whose absolute coordinates add up to at most 65535 are summed in 32
// bits; past that in 64. At the edge of each side the scores are those of the exact dot products,
// also where the sum itself leaves 32 bits.
TEST(ComputeLikenessScores, ThirtyTwoBitSumsOnlyWhereNothingCanOverflow) {
  const struct {
    const char* what;
    int length;       // the patient's absolute coordinates add up to this, spread over the axes
    std::int16_t sign;  // of every patient coordinate
    bool narrow;
  } cases[] = {
      {"at the bound, positive", 65535, 1, true},
      {"at the bound, negative", 65535, -1, true},
      {"one past it, negative: the dot is 2^31", 65536, -1, false},
      {"one past it, positive", 65536, 1, false},
      {"every coordinate at its end", 38 * 32767, -1, false},
  };
  RemedyCoordinateTable table{};
  FactorCoordinates lowest, highest, mixed;
  lowest.fill(-32768);
  highest.fill(32767);
  for (std::size_t j = 0; j < mixed.size(); ++j) mixed[j] = static_cast<std::int16_t>(j % 2 ? -32768 : 32767);
  SetRecord(table, 1, lowest);
  SetRecord(table, 2, highest);
  SetRecord(table, 3, mixed);
  for (const auto& c : cases) {
    FactorCoordinates patient{};
    for (std::size_t j = 0; j < patient.size(); ++j) {
      const int share = c.length / kFactorAxes + (static_cast<int>(j) < c.length % kFactorAxes ? 1 : 0);
      patient[j] = static_cast<std::int16_t>(c.sign * std::min(share, 32767));
    }
    EXPECT_EQ(NarrowDotsSuffice(patient), c.narrow) << c.what;
    const std::vector<double> scores = ComputeLikenessScores(patient, table, 3);
    for (int remedy = 1; remedy <= 3; ++remedy) {
      const FactorCoordinates values = RecordCoordinates(table, remedy);
      std::int64_t dot = 0;
      for (std::size_t j = 0; j < patient.size(); ++j) dot += std::int64_t{patient[j]} * values[j];
      EXPECT_EQ(scores[static_cast<std::size_t>(remedy - 1)], LikenessScore(dot)) << c.what << ", remedy " << remedy;
    }
  }
}

TEST(NormalDensity, StandardShapeCutAboveTenDeviations) {
  const NormalComponent unit{0, 1, 123};
  const struct {
    double x;
    NormalComponent component;
    double density;
  } cases[] = {
      {0, unit, 0.39894228},
      {1, unit, 0.39894228 * std::exp(-0.5)},
      {3, {1, 2, 0}, 0.39894228 * std::exp(-0.5)},
      {10, unit, 0.39894228 * std::exp(-50.0)},
      {10.0001, unit, 0},
      {-1e6, unit, 0},  // far below the mean: 0, no error
      {1, {1, 0, 5}, 0},  // no spread
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NormalDensity(c.x, c.component), c.density) << c.x;
}

TEST(ChanceShare, ThresholdsOnBothDensities) {
  const struct {
    double pN, pS, share;
  } cases[] = {
      {0.9e-8, 5, 0},      // pN negligible: 0 whatever pS
      {0.9e-8, 0.9e-8, 0}, // both negligible: still 0
      {1e-8, 0.9e-8, 1},   // only pS negligible
      {1e-8, 1e-8, 0.5},
      {3, 1, 0.75},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ChanceShare(c.pN, c.pS), c.share) << c.pN << " " << c.pS;
}

std::vector<int> RankedNumbers(const Ranking& ranking) {
  std::vector<int> numbers;
  for (int e = 0; e < ranking.rankedCount; ++e) numbers.push_back(ranking.ranked[static_cast<std::size_t>(e)].remedy);
  return numbers;
}

TEST(RankRemedies, OrderIsTheSelectionSorts) {
  const struct {
    std::vector<double> scores;
    std::vector<int> order;
  } cases[] = {
      // A stable sort would give 4 1 2 3: the exchanges of the selection sort move remedy 2 back.
      {{5, 3, 3, 9, -1, -2, -3, -4, -5, -6, -7}, {4, 1, 3, 2, 5, 6, 7, 8, 9, 10}},
      // Among equal scores the earliest position wins each pass (stable would give 3 1 2).
      {{1, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {3, 2, 1, 4, 5, 6, 7, 8, 9, 10}},
      // Distinct scores: strictly decreasing.
      {{0.1, 0.5, -0.2, 0.3, -0.4, 0.9, -0.6, 0.7, -0.8, 0.2, 0.4, -0.1}, {6, 8, 2, 11, 4, 10, 1, 12, 3, 5}},
      // Fewer than ten remedies: all of them.
      {{-1, 2, -3}, {2, 1, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(RankedNumbers(RankRemedies(c.scores)), c.order);
}

// A chance population spread evenly over -spread..spread, and some likely remedies above it.
std::vector<double> Population(int chance, double spread, const std::vector<double>& likely) {
  std::vector<double> scores;
  for (int i = 0; i < chance; ++i) scores.push_back(-spread + 2 * spread * i / (chance - 1));
  scores.insert(scores.end(), likely.begin(), likely.end());
  return scores;
}

TEST(RankRemedies, TheChanceComponentComesFromTheNegativeScores) {
  const std::vector<double> scores = {-0.1, -0.2, -0.3, 0.0, 0.0, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
  const Ranking ranking = RankRemedies(scores);
  EXPECT_EQ(ranking.chance.mean, 0);
  EXPECT_DOUBLE_EQ(ranking.chance.deviation, std::sqrt((0.01 + 0.04 + 0.09) / 2));
  EXPECT_EQ(ranking.chance.weight, 6) << "scores of 0 are not negative";
  EXPECT_EQ(ranking.likeness.weight, 12 - 6);
}

TEST(RankRemedies, ALikenessWeightBelowTwoIsTwo) {
  const struct {
    std::vector<double> scores;
    double weight;
  } cases[] = {
      {{-1, -2, -3, -4, -5, 1, 2, 3, 4, 5}, 2},      // N - N0 = 0
      {{-1, -2, -3, -4, -5, 1, 2, 3, 4, 5, 6}, 2},   // 1
      {{-1, -2, -3, -4, -5, 1, 2, 3, 4, 5, 6, 7, 8}, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(RankRemedies(c.scores).likeness.weight, c.weight);
}

TEST(RankRemedies, UncertaintiesOfATypicalDistribution) {
  const std::vector<double> scores = Population(388, 0.4, {2.0, 2.0001, 1.9, 1.5, 1.2, 0.9, 0.8, 0.6, 0.5, 0.45});
  const Ranking ranking = RankRemedies(scores);
  ASSERT_EQ(ranking.rankedCount, 10);
  EXPECT_EQ(ranking.ranked[0].remedy, 390);
  EXPECT_EQ(ranking.ranked[1].remedy, 389);
  // 2.0 and 2.0001 share a bin, hence their uncertainty.
  EXPECT_EQ(ranking.ranked[0].uncertainty, ranking.ranked[1].uncertainty);
  // Far above chance: pN negligible.
  EXPECT_EQ(ranking.ranked[0].uncertainty, 0);
  for (const RankedRemedy& entry : ranking.ranked) {
    EXPECT_GE(entry.uncertainty, 0);
    EXPECT_LE(entry.uncertainty, 100);
  }
  // The likely ones near the chance population are mostly chance.
  EXPECT_GT(ranking.ranked[9].uncertainty, 50);
}

TEST(RankRemedies, DegenerateDistributionsClaimNoLikeness) {
  const struct {
    const char* what;
    std::vector<double> scores;
    double uncertainty;  // of every ranked remedy
  } cases[] = {
      {"all scores equal", std::vector<double>(398, 0.0), 100},
      {"all scores equal and negative", std::vector<double>(398, -0.5), 100},
      {"no negative score", Population(2, 0.0, std::vector<double>(396, 1.0)), 100},
      {"one negative score", [] {
         std::vector<double> s(398, 0.7);
         s[17] = -0.2;
         s[30] = 1.5;
         return s;
       }(), 100},
      // The excess over chance lies in one bin: no likeness spread, its density counts as 0.
      {"likeness without spread", [] {
         std::vector<double> s;
         for (int i = 0; i < 388; ++i) s.push_back(-2.0 + 1.99 * i / 387);
         s.insert(s.end(), 10, 3.0);
         return s;
       }(), 100},
  };
  for (const auto& c : cases) {
    const Ranking ranking = RankRemedies(c.scores);
    ASSERT_EQ(ranking.rankedCount, 10) << c.what;
    for (const RankedRemedy& entry : ranking.ranked) {
      EXPECT_EQ(entry.uncertainty, c.uncertainty) << c.what << ", remedy " << entry.remedy;
    }
  }
}

}  // namespace
}  // namespace vermol
