/*
 * A KeyDecoder turns terminal bytes into DOS key codes. Feed takes a byte with its arrival time,
 * Tick tells the decoder how late it is, and Next hands out finished keys until there are none.
 * Esc is ambiguous, since it may stand alone, begin a sequence or mean Alt, so it is held until
 * the delay has passed. The table checks the codes through Decode, and the timing tests call the
 * decoder step by step.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/views/event.h"

namespace vermol {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<std::uint16_t> keys;
};

// Feeds all bytes at one instant, then lets the Esc delay pass.
std::vector<std::uint16_t> Decode(const std::string& bytes) {
  // A new decoder for each case keeps an unfinished sequence from leaking into the next one.
  KeyDecoder decoder(25);
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), 1000);
  // 1025 is exactly the deadline; without this call a lone Esc would stay pending and give no key.
  decoder.Tick(1000 + 25);
  std::vector<std::uint16_t> keys;
  while (auto k = decoder.Next()) keys.push_back(*k);
  return keys;
}

// Found by the test framework through the type's namespace, so a failure shows the case's name
// instead of its raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class KeyDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTest, GivesTheDosKeyCodes) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
}

// Split literals such as "\x1b" "1" stop the hex escape from swallowing the digit. Letters outside
// ASCII carry their code page 850 byte with scan code 0, so e acute is 0x0082. Input with no key
// is dropped without harming the letter after it.
const DecodeCase kCases[] = {
    {"letter", "a", {0x1E61}},
    {"capital", "X", {0x2D58}},
    {"digit", "7", {0x0837}},
    {"blank", " ", {0x3920}},
    {"enter", "\r", {key::kEnter}},
    {"backspace 127", "\x7f", {key::kBackspace}},
    {"backspace 8", "\x08", {key::kBackspace}},
    {"tab", "\t", {key::kTab}},
    {"esc alone", "\x1b", {key::kEsc}},
    {"alt-x", "\x1bx", {key::kAltX}},
    {"alt-X", "\x1bX", {key::kAltX}},
    {"alt-1", "\x1b" "1", {key::AltDigit(1)}},
    {"alt-9", "\x1b" "9", {key::AltDigit(9)}},
    {"esc esc", "\x1b\x1b", {key::kEsc, key::kEsc}},
    {"xterm F1", "\x1bOP", {key::kF1}},
    {"xterm F4", "\x1bOS", {key::kF4}},
    {"vt F1", "\x1b[11~", {key::kF1}},
    {"linux F1", "\x1b[[A", {key::kF1}},
    {"linux F5", "\x1b[[E", {key::kF5}},
    {"F5", "\x1b[15~", {key::kF5}},
    {"F6", "\x1b[17~", {key::kF6}},
    {"F10", "\x1b[21~", {key::kF10}},
    {"shift-F1 unused", "\x1b[1;2P", {}},
    {"up", "\x1b[A", {key::kUp}},
    {"down app mode", "\x1bOB", {key::kDown}},
    {"right", "\x1b[C", {key::kRight}},
    {"left", "\x1b[D", {key::kLeft}},
    {"ctrl-left is left", "\x1b[1;5D", {key::kLeft}},
    {"pgup", "\x1b[5~", {key::kPgUp}},
    {"pgdn", "\x1b[6~", {key::kPgDn}},
    {"home xterm", "\x1b[H", {key::kHome}},
    {"end xterm", "\x1b[F", {key::kEnd}},
    {"home tmux", "\x1b[1~", {key::kHome}},
    {"end tmux", "\x1b[4~", {key::kEnd}},
    {"home rxvt", "\x1b[7~", {key::kHome}},
    {"del", "\x1b[3~", {key::kDel}},
    {"shift-del", "\x1b[3;2~", {key::kShiftDel}},
    {"ctrl-del", "\x1b[3;5~", {key::kCtrlDel}},
    {"shift-ins", "\x1b[2;2~", {key::kShiftIns}},
    {"shift-tab", "\x1b[Z", {key::kShiftTab}},
    {"unknown sequence dropped", "\x1b[99~a", {0x1E61}},
    {"e acute", "\xc3\xa9", {0x0082}},
    {"n tilde", "\xc3\xb1", {0x00A4}},
    {"capital A grave", "\xc3\x80", {0x00B7}},
    {"euro has no cp850 form", "\xe2\x82\xac", {}},
    {"broken utf-8 then letter", "\xc3" "a", {0x1E61}},
    {"stray continuation", "\xa9", {}},
    {"keys in a row", "ab\r", {0x1E61, 0x3062, key::kEnter}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderTest, ::testing::ValuesIn(kCases));

TEST(KeyDecoderTiming, EscWaitsForTheDelayBeforeItCounts) {
  KeyDecoder decoder(25);
  decoder.Feed(0x1B, 100);
  decoder.Tick(124);
  EXPECT_FALSE(decoder.Next());
  ASSERT_TRUE(decoder.Deadline());
  // 100 + 25: at 124 the Esc is still open, at 125 it counts.
  EXPECT_EQ(*decoder.Deadline(), 125);
  decoder.Tick(125);
  EXPECT_EQ(decoder.Next(), key::kEsc);
  EXPECT_FALSE(decoder.Deadline());
}

TEST(KeyDecoderTiming, ALetterAfterTheDelayIsEscThenTheLetter) {
  KeyDecoder decoder(25);
  decoder.Feed(0x1B, 100);
  decoder.Tick(130);
  decoder.Feed('x', 131);
  EXPECT_EQ(decoder.Next(), key::kEsc);
  // The Tick at 130 had already settled the Esc, so x is plain 0x2D78 and not Alt-X.
  EXPECT_EQ(decoder.Next(), 0x2D78);
}

TEST(KeyDecoderTiming, ALetterWithinTheDelayIsAlt) {
  KeyDecoder decoder(25);
  decoder.Feed(0x1B, 100);
  decoder.Tick(110);
  decoder.Feed('x', 110);
  EXPECT_EQ(decoder.Next(), key::kAltX);
  // The Esc was used up as the Alt prefix and does not appear as a key of its own.
  EXPECT_FALSE(decoder.Next());
}

}  // namespace
}  // namespace vermol
