#pragma once
// Whole-file reads and writes for the tool's outputs and inputs.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vermol::knowledge {

// Writes next to the target and renames over it, so an interrupted build never leaves half a file
// under the final name. Throws std::runtime_error naming the file.
void WriteBinaryFile(const std::string& path, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ReadBinaryFile(const std::string& path);

}  // namespace vermol::knowledge
