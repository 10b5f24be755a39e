/*
 * Formats a date and time as fixed-width Spanish text and keeps it current in a ClockText that the
 * caller owns. The update rebuilds only the part whose minute or weekday changed, then sets the
 * colon on each call. Fixed widths matter here, since the date is cut out and the colon replaced
 * by position.
 */
#include "reports/clock_text.h"

#include "platform/terminal/cp850_literal.h"

namespace vermol {

const std::array<std::string_view, 7> kDayNames = {
    "Domingo", "Lunes", "Martes", "Mièrcole"_cp850, "Jueves", "Viernes", "Sabado"};

const std::array<std::string_view, 13> kMonthNames = {
    "",         " Enero",   " Febrero", " Marzo",      " Abril",   " Mayo",      " Junio",
    " Julio",   " Agosto",  " Septiembre", " Octubre", " Noviembre", " Diciembre"};

namespace {
// Right-aligned decimal in a fixed width, padded with the given character.
std::string Padded(int value, int width, char pad) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), pad);
  return digits;
}
}  // namespace

std::string DateText(const DateTime& t) {
  // An impossible weekday falls back to Sunday and an impossible month to January, so the table
  // lookups stay in range.
  const auto day = static_cast<std::size_t>(t.dayOfWeek >= 0 && t.dayOfWeek <= 6 ? t.dayOfWeek : 0);
  const auto month = static_cast<std::size_t>(t.month >= 1 && t.month <= 12 ? t.month : 1);
  std::string text = std::string(kDayNames[day]) + " " + Padded(t.day, 2, ' ') +
                     std::string(kMonthNames[month]) + " " + Padded(t.year, 4, ' ');
  if (text.size() < 30) text.insert(0, 30 - text.size(), ' ');
  return text.substr(0, 30);
}

void UpdateClockText(ClockText& clock, const DateTime& t) {
  // The size test also forces a rebuild when the text was emptied or replaced from outside.
  if (t.minute != clock.lastMinute || clock.text.size() != kClockWidth) {
    clock.lastMinute = static_cast<std::uint16_t>(t.minute);
    std::string date = clock.text.substr(0, 30);
    if (t.dayOfWeek != clock.lastDayOfWeek || date.size() != 30) {
      clock.lastDayOfWeek = static_cast<std::uint16_t>(t.dayOfWeek);
      date = DateText(t);
    }
    // 30 for the date, a blank, two for the hour: the colon lands at index 33, and the whole is 36
    // long.
    clock.text = date + " " + Padded(t.hour, 2, ' ') + ":" + Padded(t.minute, 2, '0');
  }
  clock.text[kClockColon] = t.second % 2 != 0 ? ':' : ' ';
}

std::string SteadyClockText(std::string_view clockText) {
  std::string text(clockText);
  if (text.size() == kClockWidth && text[kClockColon] == ' ') text[kClockColon] = ':';
  return text;
}

}  // namespace vermol
