#include <cstdio>

#include "platform/system/clock.h"
#include "records/screens/record_lists.h"

namespace vermol {

// " 5/03/04  9:07": every field has at most two digits, whatever bits a damaged stamp holds, so the
// text is always 14 characters.
std::string FormatStamp(std::int32_t stamp) {
  const DateTime t = UnpackDosDateTime(stamp);
  char text[16];
  std::snprintf(text, sizeof text, "%2d/%02d/%02d %2d:%02d", t.day, t.month, t.year % 100, t.hour, t.minute);
  return text;
}

}  // namespace vermol
