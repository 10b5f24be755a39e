// The keys of each terminal type that matters, as its terminfo entry spells them, through the
// decoder built from that entry; and the mouse reports of xterm-like terminals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/ncurses_terminal.h"
#include "platform/terminal/pc_keyboard.h"

namespace vermol {
namespace {

std::vector<TerminalInput> DecodeAll(KeyDecoder& decoder, const std::string& bytes, std::int64_t at = 1000) {
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), at);
  decoder.Tick(at + 25);
  std::vector<TerminalInput> inputs;
  while (auto input = decoder.NextInput()) inputs.push_back(*input);
  return inputs;
}

struct TerminalKey {
  const char* terminal;
  const char* key;
  std::string bytes;
  std::uint16_t keyCode;
};

void PrintTo(const TerminalKey& k, std::ostream* out) { *out << k.terminal << " " << k.key; }

class TerminalTypeKeys : public ::testing::TestWithParam<TerminalKey> {};

TEST_P(TerminalTypeKeys, DecodeToTheProgramsKeyCodes) {
  const TerminalKey& k = GetParam();
  KeyDecoder decoder(25, KeySequencesOf(k.terminal));
  const auto inputs = DecodeAll(decoder, k.bytes);
  ASSERT_EQ(inputs.size(), 1u) << k.terminal << " " << k.key;
  EXPECT_EQ(inputs[0].kind, InputKind::kKey);
  EXPECT_EQ(inputs[0].keyCode, k.keyCode) << k.terminal << " " << k.key;
}

// The strings are those of each terminfo entry (infocmp -1), with its keypad in transmit mode.
const TerminalKey kTerminalKeys[] = {
    {"xterm", "F1", "\x1bOP", key::kF1},
    {"xterm", "F5", "\x1b[15~", key::kF5},
    {"xterm", "F10", "\x1b[21~", key::kF10},
    {"xterm", "up", "\x1bOA", key::kUp},
    {"xterm", "home", "\x1bOH", key::kHome},
    {"xterm", "end", "\x1bOF", key::kEnd},
    {"xterm", "pgdn", "\x1b[6~", key::kPgDn},
    {"xterm", "ins", "\x1b[2~", key::kIns},
    {"xterm", "shift-del", "\x1b[3;2~", key::kShiftDel},
    {"xterm", "shift-tab", "\x1b[Z", key::kShiftTab},
    {"xterm", "keypad enter", "\x1bOM", key::kEnter},
    {"xterm", "backspace", "\x7f", key::kBackspace},
    {"screen", "F2", "\x1bOQ", key::kF2},
    {"screen", "home", "\x1b[1~", key::kHome},
    {"screen", "end", "\x1b[4~", key::kEnd},
    {"screen", "left", "\x1bOD", key::kLeft},
    {"tmux", "F9", "\x1b[20~", key::kF9},
    {"tmux", "shift-del", "\x1b[3;2~", key::kShiftDel},
    {"tmux", "del", "\x1b[3~", key::kDel},
    {"tmux", "pgup", "\x1b[5~", key::kPgUp},
    {"linux", "F1", "\x1b[[A", key::kF1},
    {"linux", "F5", "\x1b[[E", key::kF5},
    {"linux", "F6", "\x1b[17~", key::kF6},
    {"linux", "down", "\x1b[B", key::kDown},
    {"linux", "shift-tab", "\x1b\t", key::kShiftTab},
    {"linux", "home", "\x1b[1~", key::kHome},
    {"rxvt", "F1", "\x1b[11~", key::kF1},
    {"rxvt", "F4", "\x1b[14~", key::kF4},
    {"rxvt", "home", "\x1b[7~", key::kHome},
    {"rxvt", "end", "\x1b[8~", key::kEnd},
    {"rxvt", "shift-del", "\x1b[3$", key::kShiftDel},
    {"rxvt", "right", "\x1b[C", key::kRight},
    {"vt220", "F1", "\x1bOP", key::kF1},
    {"vt220", "F10", "\x1b[21~", key::kF10},
    {"vt220", "ins", "\x1b[2~", key::kIns},
    {"vt220", "backspace", "\x08", key::kBackspace},
    // Keys an entry leaves out still come in their common form.
    {"vt220", "home", "\x1b[1~", key::kHome},
    {"screen", "shift-del", "\x1b[3;2~", key::kShiftDel},
};

INSTANTIATE_TEST_SUITE_P(Terminfo, TerminalTypeKeys, ::testing::ValuesIn(kTerminalKeys));

// Esc alone, Alt-letters and Esc Esc are the same whatever the entry's strings begin with.
TEST(TerminalTypeEsc, EscAndAltKeysOnEveryTerminalType) {
  for (const char* terminal : {"xterm", "screen", "tmux", "linux", "rxvt", "vt220"}) {
    KeyDecoder decoder(25, KeySequencesOf(terminal));
    const auto lone = DecodeAll(decoder, "\x1b");
    ASSERT_EQ(lone.size(), 1u) << terminal;
    EXPECT_EQ(lone[0].keyCode, key::kEsc) << terminal;
    struct Typed {
      std::string bytes;
      std::vector<std::uint16_t> keys;
    };
    const Typed typed[] = {{"\x1bx", {key::kAltX}},
                           {"\x1bO", {AltKeyOf('o')}},  // Alt-O by hand: the start of F1 on most
                           {"\x1b\x1b", {key::kEsc, key::kEsc}},
                           {"\x1b" "5", {key::AltDigit(5)}}};
    for (const Typed& t : typed) {
      std::vector<std::uint16_t> keys;
      for (const TerminalInput& input : DecodeAll(decoder, t.bytes)) keys.push_back(input.keyCode);
      EXPECT_EQ(keys, t.keys) << terminal << " " << t.bytes.substr(1);
    }
  }
}

TEST(TerminalTypeEsc, AnUnknownTerminalTypeIsRefused) {
  EXPECT_THROW(KeySequencesOf("no-such-terminal"), std::runtime_error);
}

struct MouseCase {
  const char* name;
  std::string bytes;
  MouseAction action;
  Point where;
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

class MouseReports : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseReports, BecomeClicksAndWheelTurns) {
  const MouseCase& c = GetParam();
  KeyDecoder decoder(25, KeySequencesOf("xterm"));
  const auto inputs = DecodeAll(decoder, c.bytes);
  if (c.action == MouseAction::kNone) {
    EXPECT_TRUE(inputs.empty()) << c.name;
    return;
  }
  ASSERT_EQ(inputs.size(), 1u) << c.name;
  EXPECT_EQ(inputs[0].kind, InputKind::kMouse);
  EXPECT_EQ(inputs[0].mouse, c.action) << c.name;
  EXPECT_EQ(inputs[0].where, c.where) << c.name;
}

const MouseCase kMouseCases[] = {
    {"sgr press", "\x1b[<0;5;3M", MouseAction::kClick, {4, 2}},
    {"sgr press and release", "\x1b[<0;80;25M\x1b[<0;80;25m", MouseAction::kClick, {79, 24}},
    {"sgr wheel up", "\x1b[<64;10;12M", MouseAction::kWheelUp, {9, 11}},
    {"sgr wheel down with ctrl", "\x1b[<81;10;12M", MouseAction::kWheelDown, {9, 11}},
    {"sgr right button", "\x1b[<2;5;3M", MouseAction::kNone, {}},
    {"sgr motion", "\x1b[<32;5;3M", MouseAction::kNone, {}},
    {"x10 press", std::string("\x1b[M") + char(32) + char(33 + 4) + char(33 + 2), MouseAction::kClick, {4, 2}},
    {"x10 release only", std::string("\x1b[M") + char(35) + char(37) + char(35), MouseAction::kNone, {}},
    {"x10 wheel down", std::string("\x1b[M") + char(32 + 65) + char(33) + char(33), MouseAction::kWheelDown, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Xterm, MouseReports, ::testing::ValuesIn(kMouseCases));

TEST(MouseReportsTiming, TwoQuickClicksOnOneCellAreADoubleClick) {
  KeyDecoder decoder(25);
  auto click = [&](std::int64_t at, int column) {
    const auto inputs = DecodeAll(decoder, "\x1b[<0;" + std::to_string(column) + ";4M\x1b[<0;" +
                                               std::to_string(column) + ";4m", at);
    return inputs.size() == 1 ? inputs[0].mouse : MouseAction::kNone;
  };
  EXPECT_EQ(click(1000, 7), MouseAction::kClick);
  EXPECT_EQ(click(1000 + KeyDecoder::kDoubleClickMs, 7), MouseAction::kDoubleClick);
  EXPECT_EQ(click(1500, 7), MouseAction::kClick) << "a third click starts anew";
  EXPECT_EQ(click(1600, 8), MouseAction::kClick) << "another cell";
  EXPECT_EQ(click(1600 + KeyDecoder::kDoubleClickMs + 1, 8), MouseAction::kClick) << "too late";
}

TEST(MouseReportsTiming, KeysAroundAReportKeepTheirOrder) {
  KeyDecoder decoder(25);
  const auto inputs = DecodeAll(decoder, "a\x1b[<0;1;1Mb");
  ASSERT_EQ(inputs.size(), 3u);
  EXPECT_EQ(inputs[0].keyCode, 0x1E61);
  EXPECT_EQ(inputs[1].kind, InputKind::kMouse);
  EXPECT_EQ(inputs[2].keyCode, 0x3062);
}

}  // namespace
}  // namespace vermol
