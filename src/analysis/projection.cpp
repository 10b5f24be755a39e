#include "analysis/projection.h"

#include <cmath>
#include <cstdint>

#include "analysis/rounding.h"

namespace vermol {

namespace {

void AddRow(const PassageMatrix& matrix, int row, int value, FactorSums& sums) {
  if (value <= 0) return;
  const std::int16_t weight = RowWeight(matrix, row);
  if (weight == 0) return;  // a row the factor data cannot weigh says nothing
  const double factor = static_cast<double>(value * 1000) / weight;
  for (int axis = 1; axis <= kFactorAxes; ++axis) {
    sums[static_cast<std::size_t>(axis - 1)] += RowLoading(matrix, row, axis) * factor;
  }
}

}  // namespace

FactorCoordinates ProjectProfile(const PassageMatrix& matrix, SymptomProfile profile) {
  profile[kSymptomLeftOut] = kUnanswered;

  int highest = 0;
  for (const std::int8_t grade : profile.grades) {
    if (grade > highest) highest = grade;
  }

  FactorSums sums{};
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
    const int grade = profile[symptom];
    if (grade < 0) continue;
    AddRow(matrix, 2 * symptom - 1, grade, sums);
    AddRow(matrix, 2 * symptom, highest - grade, sums);
  }
  return CoordinatesOfSums(sums);
}

FactorCoordinates CoordinatesOfSums(const FactorSums& sums) {
  // The rounded sums are 16-bit values; centring and the sum of squares are done wider so that
  // data pushing them past 16 and 32 bits still give a vector of length 10000.
  std::array<std::int32_t, kFactorAxes> centred{};
  std::int32_t total = 0;
  for (std::size_t j = 0; j < centred.size(); ++j) {
    centred[j] = RoundToInt16(sums[j]);
    total += centred[j];
  }
  const std::int32_t mean = total / kFactorAxes;
  std::int64_t squares = 0;
  for (auto& value : centred) {
    value -= mean;
    squares += static_cast<std::int64_t>(value) * value;
  }
  double norm = std::sqrt(static_cast<double>(squares));
  if (norm < 1) norm = 1;

  FactorCoordinates coordinates{};
  for (std::size_t j = 0; j < centred.size(); ++j) {
    coordinates[j] = RoundToInt16(static_cast<double>(centred[j]) * 10000 / norm);
  }
  return coordinates;
}

}  // namespace vermol
