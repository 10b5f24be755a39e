#pragma once
// The floor an analysis is measured against: only the arithmetic no implementation can skip, on
// tables already unpacked into plain arrays. The projection's multiply-adds over the rows the
// patient's grades select, its sums rounded, centred and scaled to the length 10000 (the
// coordinates the scores are taken with), the 398 scalar products with the remedies, their
// logarithms (Fisher's z, 0 near no correlation), and one pass that keeps the ten best scores. No
// rules, no text, and no checks of the values' range.
// In two forms. Plain: the loops as the arithmetic is written, and no uncertainty model. Full: the
// loops in the shapes the analysis gives them (the projection's rows 48 loadings long, the scalar
// products 32-bit sums over 40 terms, the padding zero: lengths that vectorise without a remainder
// at -O2), and the uncertainties of the ten best too, which every analysis must compute: the range
// and the negative scores, then, only where the negative scores and the range allow a model (as
// the analysis's result needs it only there), the histogram of 201 bins, the likeness component
// from what it holds above the chance component (a density for each filled bin above 0), and two
// densities at each of the ten.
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
  std::vector<Terms> remedies;                // one per remedy
};

struct FloorResult {
  std::array<double, 48> sums{};              // the first 38 are the axes
  std::array<double, 10> best{};
  std::array<int, 10> bestRemedy{};
  std::array<double, 10> uncertainty{};
};

// Halves away from zero, without a library call; for values well inside the int range.
inline int FloorRound(double x) {
  const int whole = static_cast<int>(x);
  const double fraction = x - whole;
  return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

inline double FloorDensity(double x, double mean, double deviation) {
  const double t = (x - mean) / deviation;
  return t > 10 ? 0 : 0.39894228 * std::exp(-t * t / 2);
}

// The uncertainties of the ten best from all the scores.
inline void FloorUncertainties(const std::vector<double>& scores, FloorResult& result) {
  double low = scores.front(), high = scores.front(), squares = 0;
  int negatives = 0;
  for (const double score : scores) {
    low = std::min(low, score);
    high = std::max(high, score);
    negatives += score < 0;
    squares += score < 0 ? score * score : 0;
  }
  if (negatives < 2 || !(high > low)) {  // no chance model, no bin width: nothing to weigh
    result.uncertainty.fill(100);
    return;
  }
  const double deviation = std::sqrt(squares / (negatives - 1));
  const double chanceWeight = 2.0 * negatives;
  const double step = (high - low) / 200;
  std::array<int, 201> counts{};
  for (const double score : scores) ++counts[static_cast<std::size_t>((score - low) / step + 0.5)];
  std::array<double, 201> excess{};
  double total = 0, moment = 0;
  for (std::size_t k = 0; k < counts.size(); ++k) {
    const double x = static_cast<double>(k) * step + low;
    if (counts[k] > 0 && x > 0) {
      excess[k] = std::max(0.0, counts[k] - chanceWeight * step / deviation * FloorDensity(x, 0, deviation));
    }
    total += excess[k];
    moment += x * excess[k];
  }
  const double mean = moment / total;
  double spread = 0;
  for (std::size_t k = 0; k < counts.size(); ++k) {
    const double away = static_cast<double>(k) * step + low - mean;
    spread += away * away * excess[k];
  }
  const double likenessDeviation = std::sqrt(spread / (total - 1));
  const double likenessWeight = static_cast<double>(scores.size()) - chanceWeight;
  for (std::size_t e = 0; e < result.best.size(); ++e) {
    const double pN = FloorDensity(result.best[e], 0, deviation) * chanceWeight;
    const double pS = FloorDensity(result.best[e], mean, likenessDeviation) * likenessWeight;
    result.uncertainty[e] = pN / (pN + pS) * 100;
  }
}

enum class FloorShape { kPlain, kFull };

template <FloorShape shape>
FloorResult ArithmeticFloor(const FloorInput& input, std::vector<double>& scores) {
  constexpr bool shaped = shape == FloorShape::kFull;
  constexpr std::size_t loadings = shaped ? FloorInput::kRowLength : kFactorAxes;
  constexpr std::size_t terms = shaped ? kFactorAxes + 2 : kFactorAxes;
  using Sum = std::conditional_t<shaped, std::int32_t, std::int64_t>;
  FloorResult result;
  for (const FloorInput::Row& row : input.rows) {
    const double factor = row.value * 1000 / row.weight;
    for (std::size_t j = 0; j < loadings; ++j) result.sums[j] += row.loadings[j] * factor;
  }
  // The coordinates: the sums rounded, centred on their mean, scaled to the length 10000 and rounded again.
  std::array<int, kFactorAxes> centred;
  int total = 0;
  for (std::size_t j = 0; j < centred.size(); ++j) total += centred[j] = FloorRound(result.sums[j]);
  std::int64_t length = 0;
  for (int& value : centred) {
    value -= total / kFactorAxes;
    length += static_cast<std::int64_t>(value) * value;
  }
  const double norm = std::max(1.0, std::sqrt(static_cast<double>(length)));
  FloorInput::Terms patient{};
  for (std::size_t j = 0; j < centred.size(); ++j) {
    patient[j] = static_cast<std::int16_t>(FloorRound(centred[j] * 10000 / norm));
  }
  result.best.fill(-HUGE_VAL);
  for (std::size_t i = 0; i < input.remedies.size(); ++i) {
    Sum dot = 0;
    for (std::size_t j = 0; j < terms; ++j) dot += static_cast<std::int32_t>(patient[j]) * input.remedies[i][j];
    const double r = std::clamp(static_cast<double>(dot) / 100000000, -0.9999, 0.9999);
    const double score = std::fabs(r) <= 0.001 ? 0 : std::log((1 + r) / (1 - r)) / 2;
    if constexpr (shaped) scores[i] = score;
    if (!(score > result.best.back())) continue;
    std::size_t place = result.best.size() - 1;
    for (; place > 0 && score > result.best[place - 1]; --place) {
      result.best[place] = result.best[place - 1];
      result.bestRemedy[place] = result.bestRemedy[place - 1];
    }
    result.best[place] = score;
    result.bestRemedy[place] = static_cast<int>(i) + 1;
  }
  if constexpr (shaped) FloorUncertainties(scores, result);
  return result;
}

}  // namespace vermol::bench
