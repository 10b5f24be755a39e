#pragma once
// Text from outside (a file being imported, an argument) shown in a tool's message: a terminal
// must never receive its control sequences, and a huge value must not flood it. Control
// characters (C0, DEL, C1), bidirectional overrides and bytes that are not UTF-8 are shown as
// escapes (\x1b, \u0085, \u202e); a long text is cut and says how long it was.
#include <cstddef>
#include <string>
#include <string_view>

namespace vermol::tool {

// The value in double quotes, '"' and '\' escaped too, at most 40 characters of it:
// "A\x1b]0;X\x07" or "AAAA…" (10485760 bytes).
std::string Quoted(std::string_view text);
// The same for a file or folder name, of which up to 400 characters are shown.
std::string QuotedPath(std::string_view path);

// A whole message made safe the same way (quotes and backslashes left as they are), at most
// `limit` characters.
std::string TerminalSafe(std::string_view text, std::size_t limit = 1000);

}  // namespace vermol::tool
