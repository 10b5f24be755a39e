#pragma once
// Scratch files for the knowledge-base tests: a fresh directory per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "message_sink_doubles.h"
#include "temp_directory.h"

namespace vermol::knowledge::testing {

class ScratchDirectory {
 public:
  std::string Path(std::string_view file) const { return directory_ / file; }
  std::string Write(std::string_view file, std::string_view content) const {
    std::ofstream(Path(file), std::ios::binary) << content;
    return Path(file);
  }
  std::filesystem::path Root() const { return directory_.Path(); }

 private:
  test::TempDirectory directory_;
};

// A symptom table with the keys the tests use: symptom n has the key "s<n>" for n = 1..278, and
// a few named ones.
inline std::string SymptomTable() {
  std::string text = "number\tkey\tspanish\tenglish\n";
  for (int n = 1; n <= 278; ++n) {
    std::string key = n == 3 ? "fiebre" : n == 7 ? "sed" : n == 20 ? "miedo_noche" : "s" + std::to_string(n);
    text += std::to_string(n) + "\t" + key + "\ttexto\tgloss\n";
  }
  return text;
}

// Keeps every message a loader shows.
using test::RecordingSink;

}  // namespace vermol::knowledge::testing
