#pragma once
// PC keyboard scan codes of the characters, for building DOS key codes.
#include <cstdint>

namespace vermol {

// The scan code of the key that types an ASCII character (either case), 0 when there is none.
std::uint8_t ScanCodeOfChar(std::uint8_t ch);
// The key code of Alt with a letter, digit, blank, '-' or '=' (character code 0), 0 for others.
std::uint16_t AltKeyOf(std::uint8_t ch);
// The key code a terminal gives for one typed byte: 13 Enter, 27 Esc, 8 and 127 Backspace,
// 9 Tab, 10 Ctrl-Enter, other control bytes Ctrl with their letter, printable ASCII with its scan
// code, cp850 bytes from 80h with scan code 0; 0 for a NUL byte.
std::uint16_t KeyCodeOfChar(std::uint8_t ch);

}  // namespace vermol
