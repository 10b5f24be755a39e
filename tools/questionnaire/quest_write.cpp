/*
 * Writes the content in binary to a temporary beside the target, then renames it over the target
 * once the stream has closed cleanly.
 */
#include "questionnaire/quest_write.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vermol::quest {

void WriteGeneratedFile(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so a late write error still reaches the test below.
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw std::runtime_error(path + ": " + error.message());
}

}  // namespace vermol::quest
