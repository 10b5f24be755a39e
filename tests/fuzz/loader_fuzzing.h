#pragma once
// What the record-file fuzz targets share: a message sink that shows nothing, a private data
// directory for the run, and a check that stops the fuzzer where an expectation fails.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/message_sink.h"

namespace vermol::fuzz {

class SilentSink : public MessageSink {
 public:
  using MessageSink::Show;
  std::uint16_t Show(std::string_view, std::span<const std::int32_t>, std::uint16_t) override { return 11; }
};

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
