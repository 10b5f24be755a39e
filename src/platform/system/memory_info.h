#pragma once
// Free memory, as the start-up check wants it in kilobytes; injectable so tests can be short of it.
#include <cstdint>

namespace vermol {

class MemoryInfo {
 public:
  virtual ~MemoryInfo() = default;
  virtual std::int64_t FreeMemoryKilobytes() const = 0;
};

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
