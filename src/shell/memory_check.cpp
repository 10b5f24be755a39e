#include "shell/memory_check.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/message_sink.h"

namespace vermol {

std::string MemoryMessage(std::int32_t kilobytes) {
  char shortfall[16];
  std::snprintf(shortfall, sizeof shortfall, "%3ld", static_cast<long>(kRequiredKilobytes) - kilobytes);
  return std::string(1, msg::kCentre) + "La memoria disponible es insuficiente." + msg::kLineBreak +
         msg::kCentre + "Falta aproximadamente " + shortfall + " Ko.";
}

std::int32_t AvailableKilobytes() {
  constexpr long long kCap = std::numeric_limits<std::int32_t>::max();
  long long kilobytes = kCap;
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string key;
    long long value = 0;
    if (fields >> key >> value && key == "MemAvailable:") {
      kilobytes = value;
      break;
    }
  }
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    kilobytes = std::min<long long>(kilobytes, static_cast<long long>(limit.rlim_cur / 1024));
  }
  return static_cast<std::int32_t>(std::clamp<long long>(kilobytes, 0, kCap));
}

}  // namespace vermol
