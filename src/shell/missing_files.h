#pragma once
// Collects the names of the data files that the loaders could not open into the one message shown
// after loading.
#include <string>
#include <string_view>

namespace vermol {

inline constexpr std::size_t kMissingFilesTextLimit = 255;
inline constexpr std::size_t kMissingFileNameLimit = 15;

struct MissingFiles {
  bool filesMissing = false;   // FilesMissing
  std::string text;            // MissingFilesText, cp850, at most 255 characters

  // ReportMissingFile: the loaders' callback, once for every required file they cannot open.
  void Report(std::string_view name);
};

}  // namespace vermol
