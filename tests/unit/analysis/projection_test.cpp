#include "analysis/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/ranking.h"
#include "synthetic_data.h"

namespace vermol {
namespace {

using test::RandomPassageMatrix;
using test::SeededRandom;
using test::SetRow;

FactorCoordinates Zero() { return FactorCoordinates{}; }

std::int64_t SumOfSquares(const FactorCoordinates& c) {
  std::int64_t sum = 0;
  for (const auto v : c) sum += static_cast<std::int64_t>(v) * v;
  return sum;
}

SymptomProfile Graded(std::initializer_list<std::pair<int, int>> grades) {
  SymptomProfile profile;
  for (const auto& [symptom, grade] : grades) profile[symptom] = static_cast<std::int8_t>(grade);
  return profile;
}

struct ZeroCase {
  const char* what;
  SymptomProfile profile;
};

TEST(ProjectProfile, ProfilesWithoutAContributingRowGiveTheZeroVector) {
  const PassageMatrix matrix = RandomPassageMatrix(1);
  SymptomProfile allZero;
  allZero.grades.fill(0);
  const ZeroCase cases[] = {
      {"nothing answered", SymptomProfile{}},
      {"only symptom 14 graded", Graded({{14, 9}})},
      {"every answered grade 0", allZero},
      {"grades 0 and symptom 14", Graded({{1, 0}, {14, 7}, {200, 0}})},
  };
  for (const ZeroCase& c : cases) EXPECT_EQ(ProjectProfile(matrix, c.profile), Zero()) << c.what;
}

TEST(ProjectProfile, SymptomFourteenNeverMattersAnd200IsUnanswered) {
  const PassageMatrix matrix = RandomPassageMatrix(2);
  SeededRandom random(3);
  for (int trial = 0; trial < 20; ++trial) {
    SymptomProfile profile = test::RandomProfile(random, 40);
    const FactorCoordinates base = ProjectProfile(matrix, profile);
    for (const int grade : {-1, 0, 5, 9, 100}) {
      profile[14] = static_cast<std::int8_t>(grade);
      EXPECT_EQ(ProjectProfile(matrix, profile), base) << "entry 14 = " << grade;
    }
    SymptomProfile with200 = profile, with255 = profile;
    with200[77] = static_cast<std::int8_t>(200);
    with255[77] = kUnanswered;
    EXPECT_EQ(ProjectProfile(matrix, with200), ProjectProfile(matrix, with255));
  }
}

TEST(ProjectProfile, TheFirstFourBytesOfARowAreNotRead) {
  const PassageMatrix junk = RandomPassageMatrix(8);
  PassageMatrix clean = junk;
  for (int row = 1; row <= kPassageRows; ++row) {
    std::fill_n(clean.begin() + (row - 1) * static_cast<std::ptrdiff_t>(kPassageRowSize), 4, 0);
  }
  SeededRandom random(9);
  for (int trial = 0; trial < 10; ++trial) {
    const SymptomProfile profile = test::RandomProfile(random, 60);
    EXPECT_EQ(ProjectProfile(junk, profile), ProjectProfile(clean, profile));
  }
}

TEST(ProjectProfile, EqualGradesUseOnlyPresenceRowsAndGradeZeroOnlyItsComplementRow) {
  const PassageMatrix full = RandomPassageMatrix(4);
  PassageMatrix oddRows = full, evenRows = full;
  for (int row = 1; row <= kPassageRows; ++row) {
    SetRow(row % 2 == 1 ? evenRows : oddRows, row, 1000, std::vector<std::int8_t>(kFactorAxes, 0));
  }
  const SymptomProfile allSix = Graded({{3, 6}, {50, 6}, {120, 6}, {277, 6}});
  EXPECT_EQ(ProjectProfile(full, allSix), ProjectProfile(oddRows, allSix));
  EXPECT_NE(ProjectProfile(full, allSix), Zero());

  // Symptom 50 graded 0 next to a 6: its complement row, weighted 6, and none of its presence row.
  const SymptomProfile withAbsent = Graded({{3, 6}, {50, 0}});
  PassageMatrix withoutPresence50 = full, withoutComplement50 = full;
  SetRow(withoutPresence50, 99, 1000, std::vector<std::int8_t>(kFactorAxes, 0));
  SetRow(withoutComplement50, 100, 1000, std::vector<std::int8_t>(kFactorAxes, 0));
  EXPECT_EQ(ProjectProfile(withoutPresence50, withAbsent), ProjectProfile(full, withAbsent));
  EXPECT_NE(ProjectProfile(withoutComplement50, withAbsent), ProjectProfile(full, withAbsent));
  EXPECT_NE(ProjectProfile(evenRows, withAbsent), Zero());
}

TEST(ProjectProfile, LengthIsAbout10000) {
  const PassageMatrix matrix = RandomPassageMatrix(5);
  SeededRandom random(6);
  for (int trial = 0; trial < 50; ++trial) {
    SymptomProfile profile = test::RandomProfile(random, trial * 5);
    profile[100 + trial] = 5;  // at least one symptom present
    const FactorCoordinates c = ProjectProfile(matrix, profile);
    // Each coordinate is off by at most 0.5, which moves the sum of squares by under 62000.
    EXPECT_NEAR(static_cast<double>(SumOfSquares(c)), 100000000.0, 62000.0) << "trial " << trial;
    for (const auto v : c) EXPECT_LE(std::abs(v), 10000);
  }
}

struct HandCase {
  const char* what;
  std::vector<std::tuple<int, std::int16_t, std::vector<std::int8_t>>> rows;  // row, weight, loadings
  SymptomProfile profile;
  std::vector<std::int16_t> expected;  // leading coordinates; the rest 0
};

TEST(ProjectProfile, HandComputedOnATinyMatrix) {
  const HandCase cases[] = {
      // Row 1: f = 2 x 1000 / 1000 = 2; row 4 (complement of symptom 2, G - 0 = 2): f = 4.
      // c = (32, -10), mean 22 / 38 = 0, n = sqrt(1124).
      {"presence and complement rows",
       {{1, 1000, {10, -5}}, {2, 1000, {100, 100}}, {3, 1000, {100, 100}}, {4, 500, {3}}},
       Graded({{1, 2}, {2, 0}}),
       {9545, -2983}},
      // f = 2.5: sums 2.5, -2.5 and 10 round to 3, -3 and 10 (halves away from zero).
      {"halves rounded away from zero", {{1, 2000, {1, -1, 4}}}, Graded({{1, 5}}), {2762, -2762, 9206}},
      // The sum -37 gives the mean -37 / 38 = 0 when truncated toward zero (not -1).
      {"mean truncated toward zero", {{1, 1000, {-37}}}, Graded({{1, 1}}), {-10000}},
      // A weight of 0 on a contributing row: that row adds nothing.
      {"zero weight contributes nothing", {{1, 0, {90, 90}}, {3, 1000, {0, 5}}}, Graded({{1, 1}, {2, 1}}),
       {0, 10000}},
      {"negative weight", {{1, -1000, {10, -5}}}, Graded({{1, 2}}), {-8944, 4472}},
      // Row 556, the complement of symptom 278, is the matrix's last 44 bytes.
      {"the last row of the matrix", {{556, 1000, {0, 5}}, {555, 1000, {7}}}, Graded({{1, 3}, {278, 0}}), {0, 10000}},
  };
  for (const HandCase& c : cases) {
    PassageMatrix matrix{};
    for (const auto& [row, weight, loadings] : c.rows) SetRow(matrix, row, weight, loadings);
    FactorCoordinates expected{};
    for (std::size_t j = 0; j < c.expected.size(); ++j) expected[j] = c.expected[j];
    EXPECT_EQ(ProjectProfile(matrix, c.profile), expected) << c.what;
  }
}

TEST(ProjectProfile, ExtremeFactorDataStaysInRange) {
  // Weight 1 and loadings of 127: every sum far past 16 bits. The result is still a vector of
  // length about 10000, without overflow (the sanitizer build checks the arithmetic).
  PassageMatrix matrix{};
  for (int row = 1; row <= kPassageRows; ++row) {
    std::vector<std::int8_t> loadings(kFactorAxes, 127);
    loadings[static_cast<std::size_t>(row % kFactorAxes)] = -128;
    SetRow(matrix, row, row % 3 == 0 ? -1 : 1, loadings);
  }
  SymptomProfile profile;
  profile.grades.fill(127);
  profile[9] = 0;
  const FactorCoordinates c = ProjectProfile(matrix, profile);
  for (const auto v : c) EXPECT_LE(std::abs(v), 10000);
  const std::int64_t squares = SumOfSquares(c);
  EXPECT_TRUE(squares == 0 || std::abs(squares - 100000000) < 62000) << squares;
}

// The scores are summed in 32 bits whenever the patient's absolute coordinates add up to at most
// 65535; a projection never adds up to more than sqrt(38) x (10000 + sqrt(38) / 2), whatever the
// profile and the factor matrix. Held here on the factor data that come nearest: every axis of the
// same size (alternating signs), weights of 1, loadings at both ends of their range.
TEST(ProjectProfile, EveryProjectionKeepsItsScoresWithin32Bits) {
  std::vector<std::pair<const char*, PassageMatrix>> matrices;
  matrices.emplace_back("random", RandomPassageMatrix(11));
  for (const std::int8_t top : {std::int8_t{127}, std::int8_t{-128}}) {
    PassageMatrix alternating{};
    for (int row = 1; row <= kPassageRows; ++row) {
      std::vector<std::int8_t> loadings(kFactorAxes);
      for (std::size_t j = 0; j < loadings.size(); ++j) {
        loadings[j] = static_cast<std::int8_t>(j % 2 == 0 ? top : -top - 1);
      }
      SetRow(alternating, row, 1, loadings);
    }
    matrices.emplace_back(top > 0 ? "alternating, 127 first" : "alternating, -128 first", alternating);
  }
  SeededRandom random(12);
  std::vector<std::pair<std::string, SymptomProfile>> profiles = {
      {"every symptom 9", [] { SymptomProfile p; p.grades.fill(9); return p; }()},
      {"one symptom", Graded({{278, 9}})},
      {"one complement", Graded({{1, 9}, {2, 0}})},
  };
  for (int trial = 0; trial < 20; ++trial) profiles.emplace_back("random " + std::to_string(trial), test::RandomProfile(random, 10 * trial));
  double largest = 0;
  for (const auto& [matrixName, matrix] : matrices) {
    for (const auto& [profileName, profile] : profiles) {
      const FactorCoordinates c = ProjectProfile(matrix, profile);
      int length = 0;
      for (const auto v : c) length += std::abs(v);
      largest = std::max<double>(largest, length);
      EXPECT_LE(length, 61664) << matrixName << ", " << profileName;
      EXPECT_TRUE(NarrowDotsSuffice(c)) << matrixName << ", " << profileName;
    }
  }
  EXPECT_GT(largest, 61000) << "the alternating matrices should come near the bound";
}

TEST(ProjectProfile, TheCallersProfileIsNotChanged) {
  const PassageMatrix matrix = RandomPassageMatrix(7);
  const SymptomProfile profile = Graded({{14, 3}, {20, 4}});
  SymptomProfile copy = profile;
  ProjectProfile(matrix, copy);
  EXPECT_EQ(copy, profile);
}

}  // namespace
}  // namespace vermol
