#include "platform/system/memory_info.h"

#include <sys/sysinfo.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vermol {

std::int64_t SystemMemoryInfo::FreeMemoryKilobytes() const {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name;
    std::int64_t kilobytes = 0;
    if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes;
  }
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<std::int64_t>(info.freeram) * info.mem_unit / 1024;
}

}  // namespace vermol
