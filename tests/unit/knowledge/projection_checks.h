#pragma once
// The projection of profiles through a factor matrix, recomputed step by step in 64 bits so that a
// test sees every intermediate the program's 16- and 32-bit integers must hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "analysis/projection.h"
#include "knowledge/doubled_table.h"
#include "knowledge/passage_matrix.h"

namespace vermol::knowledge::testing {

// Step 4 of the projection, in double: the unrounded sums A(j).
inline Eigen::VectorXd RawSums(const std::vector<PassageRow>& rows, const SymptomProfile& profile) {
  const Eigen::VectorXd doubled = DoubledProfile(profile);
  Eigen::VectorXd sums = Eigen::VectorXd::Zero(kFactorAxes);
  for (int r = 0; r < kPassageRows; ++r) {
    if (doubled(r) <= 0 || rows[r].weight == 0) continue;
    const double factor = doubled(r) * 1000 / rows[r].weight;
    for (int j = 0; j < kFactorAxes; ++j) sums(j) += rows[r].loadings[j] * factor;
  }
  return sums;
}

// The adversarial profiles: every grade 9; 9 but one 0 (that symptom's complement at 9);
// alternating 9 and 0 in both phases; 9 on one symptom of each row pair chosen at random.
inline std::vector<SymptomProfile> AdversarialProfiles() {
  std::vector<SymptomProfile> profiles;
  SymptomProfile all;
  all.grades.fill(9);
  profiles.push_back(all);
  for (int s = 1; s <= kMaxSymptoms; s += 7) {
    SymptomProfile oneOff = all;
    oneOff[s] = 0;
    profiles.push_back(oneOff);
  }
  for (int phase = 0; phase < 2; ++phase) {
    SymptomProfile alternating;
    for (int s = 1; s <= kMaxSymptoms; ++s)
      alternating[s] = static_cast<std::int8_t>((s + phase) % 2 ? 9 : 0);
    profiles.push_back(alternating);
  }
  std::mt19937 random(3);
  for (int k = 0; k < 50; ++k) {
    SymptomProfile mixed;
    for (int s = 1; s <= kMaxSymptoms; ++s) mixed[s] = static_cast<std::int8_t>(random() % 2 ? 9 : 0);
    profiles.push_back(mixed);
  }
  return profiles;
}

// The projection's integer steps in 64 bits, checked against the program's own types, and the
// result compared with ProjectProfile.
inline void ExpectNoOverflow(const std::vector<PassageRow>& rows, const SymptomProfile& profile, int which) {
  const Eigen::VectorXd sums = RawSums(rows, profile);
  std::int64_t c[kFactorAxes];
  std::int64_t total = 0;
  for (int j = 0; j < kFactorAxes; ++j) {
    c[j] = std::llround(sums(j));
    ASSERT_LE(std::llabs(c[j]), 32767) << "profile " << which << " axis " << j;
    total += c[j];
  }
  const std::int64_t mean = total / kFactorAxes;
  std::int64_t squares = 0;
  for (std::int64_t& value : c) {
    value -= mean;
    ASSERT_LE(std::llabs(value), 32767) << "profile " << which;
    squares += value * value;
  }
  ASSERT_LT(squares, std::int64_t{std::numeric_limits<std::int32_t>::max()}) << "profile " << which;
  const double norm = std::max(1.0, std::sqrt(static_cast<double>(squares)));
  const FactorCoordinates projected = ProjectProfile(EncodePassageMatrix(rows), profile);
  for (int j = 0; j < kFactorAxes; ++j)
    EXPECT_EQ(projected[j], std::llround(static_cast<double>(c[j]) * 10000 / norm)) << "profile " << which;
}

}  // namespace vermol::knowledge::testing
