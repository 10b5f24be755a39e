#pragma once
// What the record-file fuzz targets share: a private data directory for the run, and a check that
// stops the fuzzer where an expectation fails.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vermol::fuzz {

// Made once per run under the temporary directory.
inline const std::string& Directory(const char* prefix) {
  static const std::string directory = [prefix] {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  return directory;
}

inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace vermol::fuzz
