#include "analysis/projection.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "analysis/rounding.h"

namespace vermol {

namespace {

// A row is summed over a window of 48 bytes from its start, so that the loop has a length the
// compiler can cut into whole vectors (16 loadings at a time, without a scalar remainder): the 38
// loadings sit at bytes 6 to 43, the slots before and after them gather what the unused bytes, the
// weight and the next row's first bytes give, which nothing reads. Each axis still adds the rows
// in their order, so every sum is the same double as a plain loop over the axes gives.
constexpr std::size_t kRowWindow = 48;
constexpr std::size_t kFirstLoading = 6;
using WindowSums = std::array<double, kRowWindow>;
static_assert(kFirstLoading + kFactorAxes == kPassageRowSize && kPassageRowSize <= kRowWindow);

void AddRow(const PassageMatrix& matrix, int row, int value, double* __restrict sums) {
  if (value <= 0) return;
  const std::int16_t weight = RowWeight(matrix, row);
  if (weight == 0) return;  // a row the factor data cannot weigh says nothing
  const double factor = static_cast<double>(value * 1000) / weight;
  const std::uint8_t* window = matrix.data() + static_cast<std::size_t>(row - 1) * kPassageRowSize;
  std::array<std::uint8_t, kRowWindow> last{};  // the last row has no bytes after it to read
  if (row == kPassageRows) {
    std::memcpy(last.data(), window, kPassageRowSize);
    window = last.data();
  }
  for (std::size_t at = 0; at < kRowWindow; ++at) {
    sums[at] += static_cast<std::int8_t>(window[at]) * factor;
  }
}

}  // namespace

FactorCoordinates ProjectProfile(const PassageMatrix& matrix, SymptomProfile profile) {
  profile[kSymptomLeftOut] = kUnanswered;

  // One pass finds the highest grade and the answered symptoms, in their order; eight grades at a
  // time while all of them are negative (most of a profile is unanswered).
  int highest = 0;
  std::array<std::int16_t, kMaxSymptoms> answered;
  std::size_t answeredCount = 0;
  constexpr std::uint64_t kSignBits = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at < profile.grades.size(); ++at) {
    if (at % 8 == 0 && at + 8 <= profile.grades.size()) {
      std::uint64_t eight;
      std::memcpy(&eight, profile.grades.data() + at, sizeof eight);
      if ((eight & kSignBits) == kSignBits) {
        at += 7;
        continue;
      }
    }
    const int grade = profile.grades[at];
    if (grade < 0) continue;
    if (grade > highest) highest = grade;
    answered[answeredCount++] = static_cast<std::int16_t>(at + 1);
  }

  WindowSums window{};
  for (std::size_t i = 0; i < answeredCount; ++i) {
    const int symptom = answered[i];
    const int grade = profile[symptom];
    AddRow(matrix, 2 * symptom - 1, grade, window.data());
    AddRow(matrix, 2 * symptom, highest - grade, window.data());
  }
  FactorSums sums;
  std::memcpy(sums.data(), window.data() + kFirstLoading, sizeof sums);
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
