#pragma once
// Free memory, as the start-up check wants it in kilobytes; injectable so tests can be short of it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vermol {

class MemoryInfo {
 public:
  virtual ~MemoryInfo() = default;
  virtual std::int64_t FreeMemoryKilobytes() const = 0;
};

// The MemAvailable field of a /proc/meminfo text; none when it is missing or not a number.
std::optional<std::int64_t> AvailableKilobytesIn(std::string_view meminfo);

// MemAvailable from /proc/meminfo, else sysinfo's free RAM.
class SystemMemoryInfo : public MemoryInfo {
 public:
  std::int64_t FreeMemoryKilobytes() const override;
};

class FixedMemoryInfo : public MemoryInfo {
 public:
  explicit FixedMemoryInfo(std::int64_t kilobytes) : kilobytes_(kilobytes) {}
  std::int64_t FreeMemoryKilobytes() const override { return kilobytes_; }

 private:
  std::int64_t kilobytes_;
};

}  // namespace vermol
