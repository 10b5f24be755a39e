#pragma once
// Dates and times as the files and the exchange formats write them, "YYYY-MM-DD HH:MM:SS", and
// ".CC" after it where the hundredths are kept: such texts sort as they read.
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/clock.h"

namespace vermol {

enum class DateTimeForm { kSeconds, kHundredths };

std::string DateTimeText(const DateTime& t, DateTimeForm form);
// Whether `t` is a moment that exists, of a year from 1980 (the dossiers' first) to `lastYear`.
bool IsValidDateTime(const DateTime& t, int lastYear);
// The moment a text of exactly that form writes, when IsValidDateTime holds of it; the day of the
// week is computed.
std::optional<DateTime> ReadDateTimeText(std::string_view text, DateTimeForm form, int lastYear);

}  // namespace vermol
