#pragma once
// The 36-character date and clock text at the right of the header line. The texts are rebuilt only
// when the minute (and the date only when the day of the week) changes; the colon blinks with the
// second.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/clock.h"

namespace vermol {

inline constexpr int kClockWidth = 36;
inline constexpr std::size_t kClockColon = 33;  // the blinking colon between hours and minutes

extern const std::array<std::string_view, 7> kDayNames;     // 0 Sunday .. 6 Saturday
extern const std::array<std::string_view, 13> kMonthNames;  // 1 .. 12, each with a leading blank

struct ClockText {
  std::uint16_t lastDayOfWeek = 7;  // values that never occur, so the first update fills everything
  std::uint16_t lastMinute = 60;
  std::string text;
};

// The date part, right-aligned in 30 characters: "           Lunes  5 Enero 2004".
std::string DateText(const DateTime& t);
// Brings the text up to the time given (UpdateClock without the redraw).
void UpdateClockText(ClockText& clock, const DateTime& t);
// The clock text with its colon, whatever second it was drawn at (paper does not blink); any
// other text as it is.
std::string SteadyClockText(std::string_view clockText);

}  // namespace vermol
