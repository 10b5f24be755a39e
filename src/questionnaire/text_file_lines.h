#pragma once
// The questionnaire and the index are DOS text files: lines end with CR LF, LF or a lone CR (a CR
// is never part of a line's text), and a Ctrl-Z ends the file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vermol {

// The first maxLines lines, each cut to width characters. A file ending with a line end has no
// empty line after it; an empty file has no line.
std::vector<std::string> SplitTextLines(std::span<const std::uint8_t> content, std::size_t maxLines,
                                        std::size_t width);

// Reads the whole file; false when it cannot be opened. A read or close error throws FatalIoError.
bool ReadTextFile(FileSystem& files, std::string_view name, std::vector<std::uint8_t>& content);

}  // namespace vermol
