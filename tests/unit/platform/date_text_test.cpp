// The date texts of the history's file (with hundredths, four digits of year) and of the exchange
// formats (seconds, the dossiers' packed years): one reader for both, its shape strict and its
// calendar Gregorian.
#include "platform/system/date_text.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

namespace vermol {
namespace {

constexpr auto kSeconds = DateTimeForm::kSeconds;
constexpr auto kHundredths = DateTimeForm::kHundredths;

TEST(ReadDateTimeText, TakesOnlyMomentsThatExistInExactlyItsForm) {
  struct Case {
    std::string_view text;
    DateTimeForm form;
    int lastYear;
    bool read;
  };
  const Case cases[] = {
      {"2026-12-25 16:05:09.07", kHundredths, 9999, true},
      {"2026-12-25 16:05:09", kSeconds, 2107, true},
      {"2026-12-25 16:05:09", kHundredths, 9999, false},     // the hundredths are part of the form
      {"2026-12-25 16:05:09.07", kSeconds, 2107, false},
      {"2026-12-25 16:05:9", kSeconds, 2107, false},         // every field at its full width
      {"2026-12-25T16:05:09", kSeconds, 2107, false},
      {"2026-12-25 16:05:+9", kSeconds, 2107, false},
      {"2024-02-29 00:00:00", kSeconds, 2107, true},
      {"2000-02-29 00:00:00", kSeconds, 2107, true},         // a leap year by the 400 rule
      {"2100-02-29 00:00:00", kSeconds, 2107, false},        // none by the 100 rule
      {"2023-02-29 00:00:00", kSeconds, 2107, false},
      {"2023-04-31 00:00:00", kSeconds, 2107, false},
      {"2023-00-10 00:00:00", kSeconds, 2107, false},
      {"2023-12-00 00:00:00", kSeconds, 2107, false},
      {"1980-01-01 00:00:00", kSeconds, 2107, true},
      {"1979-12-31 23:59:59", kSeconds, 2107, false},
      {"2107-12-31 23:59:59", kSeconds, 2107, true},
      {"2108-01-01 00:00:00", kSeconds, 2107, false},
      {"2108-01-01 00:00:00.00", kHundredths, 9999, true},
      {"2023-01-01 24:00:00", kSeconds, 2107, false},
      {"2023-01-01 23:60:00", kSeconds, 2107, false},
      {"2023-01-01 23:59:60", kSeconds, 2107, false},
      {"", kSeconds, 2107, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDateTimeText(c.text, c.form, c.lastYear).has_value(), c.read) << c.text;
}

TEST(ReadDateTimeText, ReadsEveryFieldAndComputesTheDayOfTheWeek) {
  const std::optional<DateTime> t = ReadDateTimeText("2026-12-25 16:05:09.07", kHundredths, 9999);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ((std::array{t->year, t->month, t->day, t->hour, t->minute, t->second, t->hundredths}),
            (std::array{2026, 12, 25, 16, 5, 9, 7}));
  EXPECT_EQ(t->dayOfWeek, 5);  // a Friday
  EXPECT_EQ(ReadDateTimeText("2026-12-25 16:05:09", kSeconds, 2107)->hundredths, 0);
}

TEST(DateTimeText, WritesWhatTheReaderReadsBack) {
  const DateTime t{1984, 3, 7, 3, 9, 8, 6, 5};
  EXPECT_EQ(DateTimeText(t, kSeconds), "1984-03-07 09:08:06");
  EXPECT_EQ(DateTimeText(t, kHundredths), "1984-03-07 09:08:06.05");
  for (const DateTimeForm form : {kSeconds, kHundredths}) {
    const std::optional<DateTime> back = ReadDateTimeText(DateTimeText(t, form), form, 9999);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(DateTimeText(*back, kHundredths), form == kSeconds ? "1984-03-07 09:08:06.00" : "1984-03-07 09:08:06.05");
    EXPECT_EQ(back->dayOfWeek, 3);
  }
}

// A date made in code (a visit's, before it is stored) has fields no text could write.
TEST(IsValidDateTime, RefusesFieldsOutOfTheirRange) {
  const DateTime sound{2024, 2, 29, 4, 23, 59, 59, 99};
  EXPECT_TRUE(IsValidDateTime(sound, 9999));
  DateTime t = sound;
  t.hour = -1;
  EXPECT_FALSE(IsValidDateTime(t, 9999));
  t = sound;
  t.hundredths = 100;
  EXPECT_FALSE(IsValidDateTime(t, 9999));
  t = sound;
  t.minute = -5;
  EXPECT_FALSE(IsValidDateTime(t, 9999));
  EXPECT_FALSE(IsValidDateTime(sound, 2023));
}

}  // namespace
}  // namespace vermol
