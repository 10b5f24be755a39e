#include "exchange/stamp_text.h"

#include "platform/system/clock.h"
#include "platform/system/date_text.h"

namespace vermol::tool {

namespace {

constexpr int kLastPackedYear = 1980 + 127;  // the packed form's seven bits of year

}  // namespace

std::string StampText(std::int32_t stamp) { return DateTimeText(UnpackDosDateTime(stamp), DateTimeForm::kSeconds); }

std::optional<std::int32_t> ParseStampText(std::string_view text) {
  const std::optional<DateTime> t = ReadDateTimeText(text, DateTimeForm::kSeconds, kLastPackedYear);
  if (!t) return std::nullopt;
  return PackDosDateTime(*t);
}

}  // namespace vermol::tool
