#pragma once
// The system date and time, injectable so that the clock texts and the two-minute save are tested
// without waiting. DOS packed date-time: bits 31-25 year-1980, 24-21 month, 20-16 day,
// 15-11 hour, 10-5 minute, 4-0 seconds/2.
#include <cstdint>

namespace vermol {

struct DateTime {
  int year = 1980;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int dayOfWeek = 2;  // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  // Milliseconds since an arbitrary origin; only differences matter (timeouts).
  virtual std::int64_t MonotonicMs() const = 0;
};

// The machine's local time.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
  std::int64_t MonotonicMs() const override;
};

// A clock that stands still until the test moves it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime start = {}) : now_(start) {}
  DateTime Now() const override { return now_; }
  std::int64_t MonotonicMs() const override { return monotonicMs_; }
  void Set(const DateTime& t) { now_ = t; }
  // Moves the time forward, rolling seconds into minutes, hours and days (day of week included).
  void AdvanceSeconds(int seconds);

 private:
  DateTime now_;
  std::int64_t monotonicMs_ = 0;
};

std::int32_t PackDosDateTime(const DateTime& t);
DateTime UnpackDosDateTime(std::int32_t packed);  // dayOfWeek and hundredths are left 0
// Day of the week (0 Sunday) of a Gregorian date.
int DayOfWeek(int year, int month, int day);
// 28 to 31; month 1..12.
int DaysInMonth(int year, int month);

}  // namespace vermol
