/*
 * Builds DOS key codes from characters by finding each one's place in the US key rows. A hit's
 * column plus the row's first scan code gives the high byte; typed keys keep the character below
 * it, while Alt keys leave that byte zero.
 */
#include "platform/terminal/pc_keyboard.h"

#include <cstring>
#include <initializer_list>


namespace vermol {

namespace {
// US layout: the keys of each scan code from 02h, unshifted and shifted.
constexpr const char* kRowKeys[] = {
    "1234567890-=",   // 02h..0Dh
    "qwertyuiop[]",   // 10h..1Bh
    "asdfghjkl;'`",   // 1Eh..29h
    "\\zxcvbnm,./",   // 2Bh..35h
};
constexpr const char* kRowShifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
constexpr std::uint8_t kRowStart[] = {0x02, 0x10, 0x1E, 0x2B};
}  // namespace

std::uint8_t ScanCodeOfChar(std::uint8_t ch) {
  if (ch == ' ') return 0x39;
  // NUL must be turned away here: strchr would match it at the string's terminator and yield 0Eh.
  if (ch == 0 || ch >= 0x80) return 0;
  for (int row = 0; row < 4; ++row) {
    for (const char* keys : {kRowKeys[row], kRowShifted[row]}) {
      if (const char* at = std::strchr(keys, ch)) return static_cast<std::uint8_t>(kRowStart[row] + (at - keys));
    }
  }
  return 0;
}

std::uint16_t AltKeyOf(std::uint8_t ch) {
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  // Digits don't use their scan codes: '1' is on key 02h, and 0200h is already kAltSpace, so Alt-1
  // is 7800h.
  if (ch >= '1' && ch <= '9') return key::AltDigit(ch - '0');
  switch (ch) {
    case '0': return 0x8100;
    case '-': return 0x8200;
    case '=': return 0x8300;
    case ' ': return key::kAltSpace;
    default: break;
  }
  if (ch >= 'a' && ch <= 'z') return static_cast<std::uint16_t>(ScanCodeOfChar(ch) << 8);
  return 0;
}

std::uint16_t KeyCodeOfChar(std::uint8_t ch) {
  switch (ch) {
    case 0: return 0;
    case 8:
    case 127: return key::kBackspace;
    case 9: return key::kTab;
    case 10: return 0x1C0A;
    case 13: return key::kEnter;
    case 27: return key::kEsc;
    default: break;
  }
  // Adding 'a' - 1 recovers the letter: 26 becomes 'z', scan code 2Ch, giving 2C1Ah. Byte 31 maps
  // to 127, which no row holds, so its scan code is 0.
  if (ch < 0x20) return static_cast<std::uint16_t>(ScanCodeOfChar(static_cast<std::uint8_t>(ch + 'a' - 1)) << 8 | ch);
  if (ch >= 0x80) return ch;
  return static_cast<std::uint16_t>(ScanCodeOfChar(ch) << 8 | ch);
}

}  // namespace vermol
