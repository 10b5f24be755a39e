#pragma once
// A text named on the command line, read whole up to a bound, so that a device or a runaway file
// cannot exhaust the memory.
#include <cstddef>
#include <optional>
#include <string>

namespace vermol::tool {

// Nothing when it cannot be read, is a folder or is longer than `limit` bytes; `error` says
// which, in words, with the path shown as Quoted gives it.
std::optional<std::string> ReadInputFile(const std::string& path, std::size_t limit, std::string& error);

}  // namespace vermol::tool
