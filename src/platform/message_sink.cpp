/*
 * Replaces each %d in turn with the next parameter, or 0 once they run out; surplus parameters are
 * ignored, other % signs copied.
 */
#include "platform/message_sink.h"

namespace vermol {

std::string FormatMessage(std::string_view text, std::span<const std::int32_t> params) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
      out += std::to_string(next < params.size() ? params[next] : 0);
      ++next;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace vermol
