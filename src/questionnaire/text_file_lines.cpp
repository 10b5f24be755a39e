#include "questionnaire/text_file_lines.h"

#include "platform/fatal_io_error.h"

namespace vermol {

namespace {
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kEndOfFile = 26;  // Ctrl-Z
}  // namespace

std::vector<std::string> SplitTextLines(std::span<const std::uint8_t> content, std::size_t maxLines,
                                        std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // characters seen since the last line end
  for (std::size_t i = 0; i < content.size() && lines.size() < maxLines; ++i) {
    const std::uint8_t byte = content[i];
    if (byte == kEndOfFile) break;
    if (byte == kCarriageReturn || byte == kLineFeed) {
      if (byte == kCarriageReturn && i + 1 < content.size() && content[i + 1] == kLineFeed) ++i;
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      continue;
    }
    open = true;
    if (line.size() < width) line += static_cast<char>(byte);
  }
  if (open && lines.size() < maxLines) lines.push_back(std::move(line));
  return lines;
}

bool ReadTextFile(FileSystem& files, std::string_view name, std::vector<std::uint8_t>& content) {
  FileSystem::Handle handle = 0;
  if (files.Open(name, OpenMode::kRead, handle) != dos::kOk) return false;
  content.clear();
  const DosError readError = files.ReadAll(handle, content);
  const DosError closeError = files.Close(handle);
  if (readError != dos::kOk) throw FatalIoError(readError, std::string(name));
  if (closeError != dos::kOk) throw FatalIoError(closeError, std::string(name));
  return true;
}

}  // namespace vermol
