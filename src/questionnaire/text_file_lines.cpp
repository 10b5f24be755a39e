#include "questionnaire/text_file_lines.h"

#include <algorithm>
#include <array>

#include "platform/system/fatal_io_error.h"

namespace vermol {

namespace {
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kEndOfFile = 26;  // Ctrl-Z
constexpr std::size_t kTextBuffer = 10240;
}  // namespace

bool TextLineSplitter::Feed(std::span<const std::uint8_t> bytes) {
  const auto special = [](std::uint8_t byte) {
    return byte == kCarriageReturn || byte == kLineFeed || byte == kEndOfFile;
  };
  std::size_t at = 0;
  while (at < bytes.size() && !ended_ && lines_.size() < maxLines_) {
    const std::uint8_t byte = bytes[at];
    if (!special(byte)) {
      // A run of a line's characters goes in at once, as far as the width allows.
      std::size_t end = at + 1;
      while (end < bytes.size() && !special(bytes[end])) ++end;
      const std::size_t room = width_ > line_.size() ? width_ - line_.size() : 0;
      line_.append(reinterpret_cast<const char*>(bytes.data() + at), std::min(room, end - at));
      open_ = true;
      afterCr_ = false;
      at = end;
      continue;
    }
    const bool lfOfCrLf = afterCr_ && byte == kLineFeed;
    afterCr_ = byte == kCarriageReturn;
    ++at;
    if (lfOfCrLf) continue;
    if (byte == kEndOfFile) {
      ended_ = true;
    } else {
      lines_.push_back(std::move(line_));
      line_.clear();
      open_ = false;
    }
  }
  return !ended_ && lines_.size() < maxLines_;
}

std::vector<std::string> TextLineSplitter::Finish() {
  if (open_ && lines_.size() < maxLines_) lines_.push_back(std::move(line_));
  open_ = false;
  return std::move(lines_);
}

bool ReadTextLines(FileSystem& files, std::string_view name, std::size_t maxLines, std::size_t width,
                   std::vector<std::string>& lines) {
  FileSystem::Handle handle = 0;
  if (files.Open(name, OpenMode::kRead, handle) != dos::kOk) return false;
  TextLineSplitter splitter(maxLines, width);
  std::array<std::uint8_t, kTextBuffer> buffer;
  DosError readError = dos::kOk;
  for (;;) {
    std::size_t got = 0;
    readError = files.ReadSome(handle, buffer, got);
    if (readError != dos::kOk || got == 0 || !splitter.Feed(std::span(buffer).first(got))) break;
  }
  const DosError closeError = files.Close(handle);
  if (readError != dos::kOk) throw FatalIoError(readError, std::string(name));
  if (closeError != dos::kOk) throw FatalIoError(closeError, std::string(name));
  lines = splitter.Finish();
  return true;
}

}  // namespace vermol
