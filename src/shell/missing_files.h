#pragma once
// Collects the names of the data files that the loaders could not open into the one message shown
// after loading.
#include <string>
#include <string_view>
#include <vector>

namespace vermol {

inline constexpr std::size_t kMissingFilesTextLimit = 255;
inline constexpr std::size_t kMissingFileNameLimit = 15;

struct MissingFiles {
  bool filesMissing = false;       // FilesMissing
  std::string text;                // MissingFilesText, cp850, at most 255 characters
  std::vector<std::string> names;  // as reported, in order

  // ReportMissingFile: the loaders' callback, once for every required file they cannot open.
  void Report(std::string_view name);
};

// For standard error once the terminal is given back (UTF-8): which folder lacked which files and
// how to make a data folder. Empty when no file was missing.
std::string MissingFilesNote(const MissingFiles& missing, std::string_view folder);

}  // namespace vermol
