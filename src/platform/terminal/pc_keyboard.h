#pragma once
// DOS key codes, as the terminal driver produces them, and the PC keyboard scan codes of the
// characters they are built from.
#include <cstdint>

namespace vermol {

// The DOS key codes (scan code * 256 + character code) the terminal driver produces.
namespace key {
inline constexpr std::uint16_t kAltX = 0x2D00;
inline constexpr std::uint16_t kF1 = 0x3B00;
inline constexpr std::uint16_t kF2 = 0x3C00;
inline constexpr std::uint16_t kF3 = 0x3D00;
inline constexpr std::uint16_t kEsc = 0x011B;
inline constexpr std::uint16_t kEnter = 0x1C0D;
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kTab = 0x0F09;
inline constexpr std::uint16_t kShiftTab = 0x0F00;
inline constexpr std::uint16_t kDown = 0x5000;
inline constexpr std::uint16_t kUp = 0x4800;
inline constexpr std::uint16_t kLeft = 0x4B00;
inline constexpr std::uint16_t kRight = 0x4D00;
inline constexpr std::uint16_t kPgDn = 0x5100;
inline constexpr std::uint16_t kPgUp = 0x4900;
inline constexpr std::uint16_t kHome = 0x4700;
inline constexpr std::uint16_t kEnd = 0x4F00;
inline constexpr std::uint16_t kIns = 0x5200;
inline constexpr std::uint16_t kDel = 0x5300;
inline constexpr std::uint16_t kShiftDel = 0x0700;
inline constexpr std::uint16_t kAltSpace = 0x0200;
inline constexpr std::uint16_t kCtrlIns = 0x0400;
inline constexpr std::uint16_t kShiftIns = 0x0500;
inline constexpr std::uint16_t kCtrlDel = 0x0600;
inline constexpr std::uint16_t kF4 = 0x3E00;
inline constexpr std::uint16_t kF5 = 0x3F00;
inline constexpr std::uint16_t kF6 = 0x4000;
inline constexpr std::uint16_t kF7 = 0x4100;
inline constexpr std::uint16_t kF8 = 0x4200;
inline constexpr std::uint16_t kF9 = 0x4300;
inline constexpr std::uint16_t kF10 = 0x4400;
// Alt-1 .. Alt-9 (scan codes 78h .. 80h, character 0).
inline constexpr std::uint16_t AltDigit(int n) { return static_cast<std::uint16_t>((0x77 + n) << 8); }
}  // namespace key


// The scan code of the key that types an ASCII character (either case), 0 when there is none.
std::uint8_t ScanCodeOfChar(std::uint8_t ch);
// The key code of Alt with a letter, digit, blank, '-' or '=' (character code 0), 0 for others.
std::uint16_t AltKeyOf(std::uint8_t ch);
// The key code a terminal gives for one typed byte: 13 Enter, 27 Esc, 8 and 127 Backspace,
// 9 Tab, 10 Ctrl-Enter, other control bytes Ctrl with their letter, printable ASCII with its scan
// code, cp850 bytes from 80h with scan code 0; 0 for a NUL byte.
std::uint16_t KeyCodeOfChar(std::uint8_t ch);

}  // namespace vermol
