/*
 * Converts between DateTime and fixed-width text. Writing is a plain format. Reading first matches
 * the text against a shape string, then takes the numbers from fixed columns, and finally has
 * IsValidDateTime reject impossible dates.
 */
#include "platform/system/date_text.h"

#include <cstdio>

namespace vermol {

std::string DateTimeText(const DateTime& t, DateTimeForm form) {
  char text[40];
  if (form == DateTimeForm::kHundredths) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.hundredths);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
  }
  return text;
}

bool IsValidDateTime(const DateTime& t, int lastYear) {
  // The month is checked before DaysInMonth is called, which takes only 1 to 12; keep this order.
  if (t.year < 1980 || t.year > lastYear || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month))
    return false;
  return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60 &&
         t.hundredths >= 0 && t.hundredths < 100;
}

std::optional<DateTime> ReadDateTimeText(std::string_view text, DateTimeForm form, int lastYear) {
  const std::string_view shape =
      form == DateTimeForm::kHundredths ? "dddd-dd-dd dd:dd:dd.dd" : "dddd-dd-dd dd:dd:dd";  // 'd' a digit
  // Equal lengths let the loop and the column reads below index the text without further bounds
  // checks.
  if (text.size() != shape.size()) return std::nullopt;
  // Signs and blanks fail here, so number() meets only digits. "2023-02-30 10:00:00" passes this
  // test and is refused later, by the day check.
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != shape[i]) return std::nullopt;
  const auto number = [text](std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  DateTime t;
  t.year = number(0, 4);
  t.month = number(5, 2);
  t.day = number(8, 2);
  t.hour = number(11, 2);
  t.minute = number(14, 2);
  t.second = number(17, 2);
  t.hundredths = form == DateTimeForm::kHundredths ? number(20, 2) : 0;
  if (!IsValidDateTime(t, lastYear)) return std::nullopt;
  t.dayOfWeek = DayOfWeek(t.year, t.month, t.day);
  return t;
}

}  // namespace vermol
