#include "questionnaire/text_file_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/system/fatal_io_error.h"

namespace vermol {

namespace {
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kEndOfFile = 26;  // Ctrl-Z
constexpr std::size_t kTextBuffer = 10240;

// Whether any of the eight bytes there is below 32, as the line ends and the Ctrl-Z are: a line's
// text is passed over eight bytes at a time (the test is exact about whether there is one).
bool AnyControlByte(const std::uint8_t* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return ((word - kOnes * 32) & ~word & kHighBits) != 0;
}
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
      while (end + sizeof(std::uint64_t) <= bytes.size() && !AnyControlByte(bytes.data() + end)) {
        end += sizeof(std::uint64_t);
      }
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
