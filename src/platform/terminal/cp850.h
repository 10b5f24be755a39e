#pragma once
// Code page 850 is the one encoding inside the program; these convert at the edges (terminal,
// tool output, the UTF-8 sources of the sample data).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermol {

// The glyph a cp850 byte shows; 0x00-0x1F and 0x7F give their PC screen glyphs (0x11 is U+25C4).
char32_t Cp850ToUnicode(std::uint8_t byte);
std::string Cp850ToUtf8(std::string_view cp850);
// The same, added at the end of `out`: many lines made one text without a string each.
void AppendCp850AsUtf8(std::string& out, std::string_view cp850);
// The cp850 byte of a code point; printable ASCII maps to itself, control code points have none.
std::optional<std::uint8_t> UnicodeToCp850(char32_t codePoint);
// Whole-text conversion; nullopt when a character has no cp850 form.
std::optional<std::string> Utf8ToCp850(std::string_view utf8);
// Whole-text conversion of text from outside; a character without a cp850 form, a control code
// among them, becomes `replacement`.
std::string Utf8ToCp850Or(std::string_view utf8, char replacement);

}  // namespace vermol
