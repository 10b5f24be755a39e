#pragma once
// The analysis rounds to the nearest integer with halves away from zero. Values that a corrupt or
// foreign data file can push outside a 16-bit field are pinned to its ends instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

namespace vermol {

inline std::int16_t RoundToInt16(double value) {
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded <= kLow) return std::numeric_limits<std::int16_t>::min();
  if (rounded >= kHigh) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(rounded);
}

// For values known to be small (bin numbers, percentages); NaN gives 0, the ends are pinned.
inline int RoundToInt(double value, int low, int high) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded <= low) return low;
  if (rounded >= high) return high;
  return static_cast<int>(rounded);
}

}  // namespace vermol
