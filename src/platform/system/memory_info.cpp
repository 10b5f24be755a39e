/*
 * Finds the free memory by reading the kernel's text into a fixed buffer and parsing it line by
 * line, with sysinfo as the fallback.
 */
#include "platform/system/memory_info.h"

#include <fcntl.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace vermol {

std::optional<std::int64_t> AvailableKilobytesIn(std::string_view meminfo) {
  constexpr std::string_view kField = "MemAvailable:";
  while (!meminfo.empty()) {
    const std::size_t end = std::min(meminfo.find('\n'), meminfo.size());
    std::string_view line = meminfo.substr(0, end);
    // Skips the newline too; the minimum covers a last line without one.
    meminfo.remove_prefix(std::min(end + 1, meminfo.size()));
    if (!line.starts_with(kField)) continue;
    line.remove_prefix(kField.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    std::int64_t kilobytes = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    // The number must end at a blank or at the line's end: "MemAvailable:  2048 kB" gives 2048,
    // "2048x" gives none.
    if (error != std::errc{} || (stop != line.data() + line.size() && *stop != ' ')) return std::nullopt;
    return kilobytes;
  }
  return std::nullopt;
}

// Read with plain system calls: the check runs before the first screen, where a stream and its
// locale would cost more than the rest of the check.
std::int64_t SystemMemoryInfo::FreeMemoryKilobytes() const {
  char buffer[8192];
  std::size_t size = 0;
  const int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    // A read may return less than asked, so it repeats until the end, an error or a full buffer.
    for (ssize_t n; size < sizeof buffer && (n = read(fd, buffer + size, sizeof buffer - size)) > 0;) {
      size += static_cast<std::size_t>(n);
    }
    close(fd);
  }
  if (const auto kilobytes = AvailableKilobytesIn(std::string_view(buffer, size))) return *kilobytes;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // Multiplying before dividing matters: with a mem_unit of 1, dividing first would give 0.
  return static_cast<std::int64_t>(info.freeram) * info.mem_unit / 1024;
}

}  // namespace vermol
