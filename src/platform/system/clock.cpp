/*
 * Reads wall and monotonic time from the system, and converts date-times to and from the packed
 * 32-bit DOS form. The fake clock moves only when told to, carrying seconds up through the
 * calendar helpers. Packing drops hundredths, weekday and odd seconds.
 */
#include "platform/system/clock.h"

#include <chrono>
#include <ctime>

namespace vermol {

DateTime SystemClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.dayOfWeek = local.tm_wday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second can arrive as 60; it is held at 59.
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
  return t;
}

// Unaffected by wall clock changes, so only differences between readings mean anything.
std::int64_t SystemClock::MonotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must be 1 to 12, as it indexes the table unchecked.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int DayOfWeek(int year, int month, int day) {
  // Sakamoto's method.
  static constexpr int kOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the previous year, so the leap day comes last. 1 March 2024
  // gives 2518 % 7 = 5, Friday, with Sunday as 0.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kOffset[month - 1] + day) % 7;
}

void FakeClock::AdvanceSeconds(int seconds) {
  monotonicMs_ += static_cast<std::int64_t>(seconds) * 1000;
  now_.second += seconds;
  while (now_.second >= 60) { now_.second -= 60; ++now_.minute; }
  while (now_.minute >= 60) { now_.minute -= 60; ++now_.hour; }
  while (now_.hour >= 24) {
    now_.hour -= 24;
    if (++now_.day > DaysInMonth(now_.year, now_.month)) {
      now_.day = 1;
      if (++now_.month > 12) { now_.month = 1; ++now_.year; }
    }
  }
  now_.dayOfWeek = DayOfWeek(now_.year, now_.month, now_.day);
}

std::int32_t PackDosDateTime(const DateTime& t) {
  // Seven bits hold the years 1980 to 2107.
  const std::uint32_t date = (static_cast<std::uint32_t>(t.year - 1980) & 0x7F) << 9 |
                             (static_cast<std::uint32_t>(t.month) & 0x0F) << 5 |
                             (static_cast<std::uint32_t>(t.day) & 0x1F);
  const std::uint32_t time = (static_cast<std::uint32_t>(t.hour) & 0x1F) << 11 |
                             (static_cast<std::uint32_t>(t.minute) & 0x3F) << 5 |
                             (static_cast<std::uint32_t>(t.second / 2) & 0x1F);
  return static_cast<std::int32_t>(date << 16 | time);
}

DateTime UnpackDosDateTime(std::int32_t packed) {
  // From 2044 the packed value is negative; unsigned bits keep the year's shift from dragging the
  // sign in.
  const auto bits = static_cast<std::uint32_t>(packed);
  DateTime t;
  t.year = 1980 + static_cast<int>(bits >> 25);
  t.month = static_cast<int>(bits >> 21 & 0x0F);
  t.day = static_cast<int>(bits >> 16 & 0x1F);
  t.hour = static_cast<int>(bits >> 11 & 0x1F);
  t.minute = static_cast<int>(bits >> 5 & 0x3F);
  t.second = static_cast<int>(bits & 0x1F) * 2;
  t.dayOfWeek = 0;
  return t;
}

}  // namespace vermol
