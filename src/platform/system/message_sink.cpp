/*
 * Expands and escapes message texts in one pass each, so inserted output is not scanned again.
 */
#include "platform/system/message_sink.h"

namespace vermol {

std::string FormatMessage(std::string_view text, std::span<const std::int32_t> params) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' at the end or before another character is copied as it stands: "5% of %d" with 8 gives
    // "5% of 8".
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
      out += std::to_string(next < params.size() ? params[next] : 0);
      ++next;
      ++i;
    } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string EscapePercent(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

}  // namespace vermol
