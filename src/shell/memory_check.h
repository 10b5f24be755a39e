#pragma once
// The start-up memory check: loading needs at least 257 KB of available memory.
#include <cstdint>
#include <string>

namespace vermol {

inline constexpr std::int32_t kRequiredKilobytes = 257;

// The two centred lines shown when fewer kilobytes are available than required.
std::string MemoryMessage(std::int32_t kilobytes);

}  // namespace vermol
