#pragma once
// The analysis rounds to the nearest integer with halves away from zero. Values that a corrupt or
// foreign data file can push outside a 16-bit field are pinned to its ends instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

namespace vermol {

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

// Rounded as std::round does, pinned to the ends of the 16-bit range (which std::round followed
// by the pinning would give too), NaN 0.
inline std::int16_t RoundToInt16(double value) {
  return static_cast<std::int16_t>(RoundToInt(value, std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max()));
}

}  // namespace vermol
