#pragma once
// A fault in a knowledge-base source, reported as "file:line: message" so an editor can jump to it.
#include <stdexcept>
#include <string>

namespace vermol::knowledge {

class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

}  // namespace vermol::knowledge
