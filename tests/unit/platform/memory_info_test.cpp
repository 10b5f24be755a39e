/*
 * The live figure depends on the machine, so it need only be above zero, while the parsing of the
 * system's text is checked on fixed samples.
 */
#include "platform/system/memory_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace vermol {
namespace {

TEST(FreeMemory, TheSystemMeasureIsPositive) { EXPECT_GT(SystemMemoryInfo().FreeMemoryKilobytes(), 0); }

TEST(FreeMemory, AvailableKilobytesAreReadFromTheirOwnLineOnly) {
  struct Case {
    std::string_view text;
    // Empty when no usable figure exists: the line is missing, its value is not a number, or the
    // number does not fit 64 bits.
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {"MemTotal:       24680648 kB\nMemFree:        22000000 kB\nMemAvailable:   23456789 kB\n", 23456789},
      {"MemAvailable: 512 kB", 512},                         // last line without its line end
      {"MemTotal: 1 kB\nMemFree: 2 kB\n", std::nullopt},     // an old kernel: sysinfo decides
      {"XMemAvailable: 7 kB\n", std::nullopt},               // the field starts its line
      {"MemAvailable:   lots kB\n", std::nullopt},
      {"MemAvailable: 99999999999999999999999 kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AvailableKilobytesIn(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vermol
