#pragma once
// The questionnaire and the index are DOS text files: lines end with CR LF, LF or a lone CR (a CR
// is never part of a line's text), and a Ctrl-Z ends the file. Only the lines a loader can use are
// read, each kept to its width, so a huge file costs no more memory than a proper one.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/file_system.h"

namespace vermol {

// Column c (from 1) of a line; characters beyond its end never match anything.
inline char ColumnChar(std::string_view line, int column) {
  return column >= 1 && column <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column - 1)]
                                                                 : '\0';
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits text fed in pieces into at most maxLines lines, each cut to width characters. A file
// ending with a line end has no empty line after it; an empty file has no line.
class TextLineSplitter {
 public:
  TextLineSplitter(std::size_t maxLines, std::size_t width) : maxLines_(maxLines), width_(width) {
    lines_.reserve(std::min<std::size_t>(maxLines, kLinesReserved));
  }
  // False once no later byte can matter (enough lines, or the Ctrl-Z).
  bool Feed(std::span<const std::uint8_t> bytes);
  // The lines, the last one without its line end included.
  std::vector<std::string> Finish();

 private:
  static constexpr std::size_t kLinesReserved = 2048;  // the index's 1300 lines in one allocation
  std::size_t maxLines_, width_;
  std::vector<std::string> lines_;
  std::string line_;
  bool open_ = false;     // characters seen since the last line end
  bool afterCr_ = false;  // the last byte was a CR: a LF right after it ends no second line
  bool ended_ = false;
};

// The first maxLines lines of the file, each cut to width characters; false when it cannot be
// opened. A read or close error throws FatalIoError.
bool ReadTextLines(FileSystem& files, std::string_view name, std::size_t maxLines, std::size_t width,
                   std::vector<std::string>& lines);

}  // namespace vermol
