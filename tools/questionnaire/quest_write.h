#pragma once
// Writing a generated text file whole: through a temporary name, so that a failed build never
// leaves a half-written file behind under the real name.
#include <string>

namespace vermol::quest {

// Throws std::runtime_error naming the file when it cannot be written.
void WriteGeneratedFile(const std::string& path, const std::string& content);

}  // namespace vermol::quest
