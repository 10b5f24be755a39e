#pragma once
// The floor an analysis is measured against: only the arithmetic no implementation can skip, on
// tables already unpacked into plain arrays. The projection's multiply-adds over the rows the
// patient's grades select, the 398 scalar products with the remedies, their logarithms (Fisher's
// z), and one pass that keeps the ten best scores. No rules, no rounding, no histogram, no text.
// In two shapes: the loops as the arithmetic is written, and with the shapes the analysis gives
// them (the projection's rows 48 loadings long, the scalar products 32-bit sums over 40 terms, the
// padding zero: lengths that vectorise without a remainder at -O2).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "analysis/factor_tables.h"

namespace vermol::bench {

struct FloorInput {
  static constexpr std::size_t kRowLength = 48;
  struct Row {
    int value;                                // the grade (or its complement) weighting the row
    double weight;                            // the row's weight
    std::array<std::int8_t, kRowLength> loadings;  // the 38 loadings, then zeros
  };
  using Terms = std::array<std::int16_t, kFactorAxes + 2>;  // the coordinates, then two zeros
  std::vector<Row> rows;                      // only the rows that contribute
  Terms patient{};                            // coordinates to score with
  std::vector<Terms> remedies;                // one per remedy
};

struct FloorResult {
  std::array<double, 48> sums{};              // the first 38 are the axes
  std::array<double, 10> best{};
  std::array<int, 10> bestRemedy{};
};

// Plain: the loops as the arithmetic is written, 38 loadings and 38 terms summed in 64 bits.
// Shaped: the lengths and the 32-bit sums the analysis itself gives its loops.
enum class FloorShape { kPlain, kShaped };

template <FloorShape shape>
FloorResult ArithmeticFloor(const FloorInput& input) {
  constexpr bool shaped = shape == FloorShape::kShaped;
  constexpr std::size_t loadings = shaped ? FloorInput::kRowLength : kFactorAxes;
  constexpr std::size_t terms = shaped ? kFactorAxes + 2 : kFactorAxes;
  using Sum = std::conditional_t<shaped, std::int32_t, std::int64_t>;
  FloorResult result;
  for (const FloorInput::Row& row : input.rows) {
    const double factor = row.value * 1000 / row.weight;
    for (std::size_t j = 0; j < loadings; ++j) result.sums[j] += row.loadings[j] * factor;
  }
  result.best.fill(-HUGE_VAL);
  for (std::size_t i = 0; i < input.remedies.size(); ++i) {
    Sum dot = 0;
    for (std::size_t j = 0; j < terms; ++j) dot += static_cast<std::int32_t>(input.patient[j]) * input.remedies[i][j];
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
