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

// For values known to be small (bin numbers, percentages); NaN gives 0, the ends are pinned. Inside
// the range the value is rounded as std::round does, without its library call: the fraction left
// by truncation is exact there.
inline int RoundToInt(double value, int low, int high) {
  if (std::isnan(value)) return 0;
  if (value <= low) return low;
  if (value >= high) return high;
  int whole = static_cast<int>(value);
  const double fraction = value - whole;
  if (fraction >= 0.5) ++whole;
  if (fraction <= -0.5) --whole;
  return whole;
}

}  // namespace vermol
