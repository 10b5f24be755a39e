/*
 * Characters are turned into PC key codes, plain or with Alt, and key codes are matched against
 * the letter marked by tildes in a title.
 */
#include "platform/terminal/pc_keyboard.h"

#include <gtest/gtest.h>

#include "platform/views/button.h"
#include "platform/views/event.h"

namespace vermol {
namespace {

struct CharCase {
  std::uint8_t ch;
  std::uint16_t keyCode;
};

TEST(PcKeyboard, TypedBytesGetThePcKeyCodes) {
  // A control byte keeps its letter's scan code: 1 is Ctrl-A, 0x1E01. Byte 0 gives 0, no key.
  const CharCase cases[] = {
      {'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'m', 0x326D}, {'1', 0x0231}, {'0', 0x0B30},
      {' ', 0x3920}, {'-', 0x0C2D}, {'_', 0x0C5F}, {'#', 0x0423}, {'$', 0x0524}, {'.', 0x342E},
      {'?', 0x353F}, {13, key::kEnter}, {27, key::kEsc}, {8, key::kBackspace}, {127, key::kBackspace},
      {9, key::kTab}, {1, 0x1E01}, {0x82, 0x0082}, {0xA4, 0x00A4}, {0, 0},
  };
  for (const CharCase& c : cases) EXPECT_EQ(KeyCodeOfChar(c.ch), c.keyCode) << int(c.ch);
}

TEST(PcKeyboard, AltKeysHaveCharacterCodeZero) {
  const CharCase cases[] = {
      {'x', key::kAltX}, {'X', key::kAltX}, {'o', 0x1800}, {'1', key::AltDigit(1)}, {'9', 0x8000},
      {'0', 0x8100}, {' ', key::kAltSpace}, {'[', 0}, {0x82, 0},
  };
  for (const CharCase& c : cases) EXPECT_EQ(AltKeyOf(c.ch), c.keyCode) << int(c.ch);
}

TEST(PcKeyboard, HotKeysMatchTheLetterInEitherCaseOrWithAlt) {
  EXPECT_EQ(HotKeyOf("~O~ui"), 'O');
  EXPECT_EQ(HotKeyOf("O~k~"), 'K');
  EXPECT_EQ(HotKeyOf("ESC"), 0);
  // A single tilde encloses nothing, so it marks no letter.
  EXPECT_EQ(HotKeyOf("broken~"), 0);
  EXPECT_EQ(StripHotMarks("O~K~"), "OK");
  EXPECT_TRUE(IsHotKey(0x186F, 'O'));
  EXPECT_TRUE(IsHotKey(0x184F, 'O'));
  EXPECT_TRUE(IsHotKey(0x1800, 'O'));
  EXPECT_FALSE(IsHotKey(0x1F00, 'O'));  // Alt-S
  // Letter 0 stands for a title without a hot key and must match no key, not even a real letter.
  EXPECT_FALSE(IsHotKey(0x1E6F, 0));
}

}  // namespace
}  // namespace vermol
