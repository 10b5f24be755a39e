#pragma once
// The floor an analysis is measured against: only the arithmetic no implementation can skip, on
// tables already unpacked into plain arrays. The projection's multiply-adds over the rows the
// patient's grades select, the 398 scalar products with the remedies, their logarithms (Fisher's
// z), and one pass that keeps the ten best scores. No rules, no rounding, no histogram, no text.
// The scalar products get what the analysis has: 32-bit sums (the coordinates' lengths keep them
// in range) over 40 terms, two of them zero, a length that vectorises without a remainder.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/factor_tables.h"

namespace vermol::bench {

struct FloorInput {
  struct Row {
    int value;                                // the grade (or its complement) weighting the row
    double weight;                            // the row's weight
    std::array<std::int8_t, kFactorAxes> loadings;
  };
  using Terms = std::array<std::int16_t, kFactorAxes + 2>;  // the coordinates, then two zeros
  std::vector<Row> rows;                      // only the rows that contribute
  Terms patient{};                            // coordinates to score with
  std::vector<Terms> remedies;                // one per remedy
};

struct FloorResult {
  std::array<double, kFactorAxes> sums{};
  std::array<double, 10> best{};
  std::array<int, 10> bestRemedy{};
};

inline FloorResult ArithmeticFloor(const FloorInput& input) {
  FloorResult result;
  for (const FloorInput::Row& row : input.rows) {
    const double factor = row.value * 1000 / row.weight;
    for (int j = 0; j < kFactorAxes; ++j) result.sums[static_cast<std::size_t>(j)] += row.loadings[static_cast<std::size_t>(j)] * factor;
  }
  result.best.fill(-HUGE_VAL);
  for (std::size_t i = 0; i < input.remedies.size(); ++i) {
    std::int32_t dot = 0;
    for (std::size_t j = 0; j < input.patient.size(); ++j) dot += input.patient[j] * input.remedies[i][j];
    const double r = std::clamp(static_cast<double>(dot) / 100000000, -0.9999, 0.9999);
    const double score = std::log((1 + r) / (1 - r)) / 2;
    if (!(score > result.best.back())) continue;
    std::size_t place = result.best.size() - 1;
    for (; place > 0 && score > result.best[place - 1]; --place) {
      result.best[place] = result.best[place - 1];
      result.bestRemedy[place] = result.bestRemedy[place - 1];
    }
    result.best[place] = score;
    result.bestRemedy[place] = static_cast<int>(i) + 1;
  }
  return result;
}

}  // namespace vermol::bench
