/*
 * Words the low-memory message from the shortfall, 257 less the kilobytes given, padded to three
 * places: 200 available gives " 57" after "aproximadamente".
 */
#include "shell/memory_check.h"

#include <cstdio>

#include "platform/system/message_sink.h"

namespace vermol {

std::string MemoryMessage(std::int32_t kilobytes) {
  char shortfall[16];
  std::snprintf(shortfall, sizeof shortfall, "%3ld", static_cast<long>(kRequiredKilobytes) - kilobytes);
  return std::string(1, msg::kCentre) + "La memoria disponible es insuficiente." + msg::kLineBreak +
         msg::kCentre + "Falta aproximadamente " + shortfall + " Ko.";
}

}  // namespace vermol
