#include "platform/views/status_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "platform/terminal/headless_terminal.h"
#include "platform/views/program.h"

namespace vermol {
namespace {

// A bare number (a command, a key, a symptom) must not pass for a help context, nor one for a number.
static_assert(!std::is_convertible_v<std::uint16_t, HelpContextId>);
static_assert(!std::is_convertible_v<HelpContextId, std::uint16_t>);
// Nor for a command, which is not a help context either: a key code or a symptom number handed to
// Event::Command, or a help context where a status item's command goes, does not compile.
static_assert(!std::is_convertible_v<std::uint16_t, CommandId>);
static_assert(!std::is_convertible_v<HelpContextId, CommandId> && !std::is_convertible_v<CommandId, HelpContextId>);
static_assert(std::is_invocable_v<decltype(&Event::Command), CommandId, std::int32_t>);
static_assert(!std::is_invocable_v<decltype(&Event::Command), std::uint16_t, std::int32_t>);
static_assert(std::is_constructible_v<StatusItem, std::string, std::uint16_t, CommandId>);
static_assert(!std::is_constructible_v<StatusItem, std::string, std::uint16_t, HelpContextId>);

class HintedStatusLine : public StatusLine {
 public:
  using StatusLine::StatusLine;
  std::string Hint(HelpContextId helpContext) const override {
    return helpContext == HelpContextId{7} ? "Una pista larga que no cabe" : "";
  }
};

std::vector<StatusRow> Rows() {
  return {
      {HelpContextId{5}, HelpContextId{5}, {{"Alt-X Fin \xB3", key::kAltX, CommandId{1}}, {"", key::kEnter, CommandId{10}}}},
      {HelpContextId{6}, HelpContextId{6}, {{"AAAAAAAAAA", key::kF1, CommandId{101}}, {"BBBBBBBBBBBBBBBB", key::kF2, CommandId{109}}, {"CC", key::kF3, CommandId{108}}}},
      {HelpContextId{7}, HelpContextId{9}, {{"Esc", key::kEsc, CommandId{11}}}},
      {HelpContextId{7}, HelpContextId{7}, {{"never: the first row wins", key::kF1, CommandId{101}}}},
  };
}

struct DrawCase {
  const char* name;
  std::uint16_t context;
  std::string expected;  // the 30 columns
};

class StatusLineDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(StatusLineDraw, DrawsItemsThatFitThenTheHint) {
  const DrawCase& c = GetParam();
  HeadlessTerminal terminal(nullptr, {30, 1});
  Program program(terminal, {30, 1});
  HintedStatusLine line(Rect(0, 0, 30, 1), Rows());
  program.Insert(&line);
  line.SetContext(HelpContextId{c.context});
  program.Repaint();
  EXPECT_EQ(terminal.Line(0), c.expected) << c.name;
  EXPECT_EQ(terminal.Attribute(29, 0), 0x20) << "status entry 1 is application entry 2";
}

const DrawCase kDraws[] = {
    {"item, hidden item left out of the picture", 5, " Alt-X Fin \xB3                  "},
    // 12 + 18 = 30 columns would reach the edge: B is left out, the shorter C still fits.
    {"item reaching the edge is left out", 6, " AAAAAAAAAA  CC               "},
    {"hint after a bar, cut at the edge", 7, " Esc \xB3 Una pista larga que no "},
    {"range row, no hint", 8, " Esc                          "},
    {"no row: no keys, no hint", 100, "                              "},
};

INSTANTIATE_TEST_SUITE_P(Contexts, StatusLineDraw, ::testing::ValuesIn(kDraws));

struct TranslateCase {
  const char* name;
  std::uint16_t context;
  std::uint16_t keyCode;
  bool becomesCommand;
  CommandId command;
};

class StatusLineTranslate : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(StatusLineTranslate, KeysOfTheCurrentRowBecomeCommands) {
  const TranslateCase& c = GetParam();
  StatusLine line(Rect(0, 0, 80, 1), Rows());
  line.SetContext(HelpContextId{c.context});
  Event event = Event::Key(c.keyCode);
  EXPECT_EQ(line.TranslateKey(event), c.becomesCommand) << c.name;
  if (c.becomesCommand) {
    EXPECT_EQ(event.kind, kEvCommand);
    EXPECT_EQ(event.command, c.command);
    EXPECT_EQ(event.info, 0);
  } else {
    EXPECT_EQ(event.kind, kEvKeyDown);
    EXPECT_EQ(event.keyCode, c.keyCode);
  }
}

const TranslateCase kTranslations[] = {
    {"shown item", 5, key::kAltX, true, CommandId{1}},
    {"hidden item", 5, key::kEnter, true, CommandId{10}},
    {"item left out of the drawing still works", 6, key::kF2, true, CommandId{109}},
    {"key of another row", 5, key::kEsc, false, CommandId{0}},
    {"first matching row only", 7, key::kF1, false, CommandId{0}},
    {"no row", 100, key::kAltX, false, CommandId{0}},
};

INSTANTIATE_TEST_SUITE_P(Keys, StatusLineTranslate, ::testing::ValuesIn(kTranslations));

// A one-row program whose status line is its only view.
struct StatusProgram : ::testing::Test {
  HeadlessTerminal terminal{nullptr, {30, 1}};
  Program program{terminal, {30, 1}};
  HintedStatusLine line{Rect(0, 0, 30, 1), Rows()};
  StatusProgram() {
    program.Insert(&line);
    program.SetStatusLine(&line);
  }
};

TEST_F(StatusProgram, UpdateFollowsTheProgramsHelpContextAndRedrawsOnChange) {
  program.helpCtx = HelpContextId{5};
  line.Update();
  EXPECT_EQ(line.Context(), HelpContextId{5});
  program.Repaint();
  program.helpCtx = HelpContextId{8};
  EXPECT_EQ(terminal.Line(0).substr(0, 6), " Alt-X");  // no update yet
  program.Idle();
  EXPECT_TRUE(program.NeedsRepaint());
  program.Repaint();
  EXPECT_EQ(terminal.Line(0).substr(0, 6), " Esc  ");
}

TEST_F(StatusProgram, TheProgramsEventSourceTranslatesKeys) {
  line.SetContext(HelpContextId{5});
  terminal.Key(key::kEnter).Key('a');
  Event event;
  program.GetEvent(event);
  EXPECT_EQ(event.kind, kEvCommand);
  EXPECT_EQ(event.command, CommandId{10});
  program.GetEvent(event);
  EXPECT_EQ(event.kind, kEvKeyDown);
  EXPECT_EQ(event.keyCode, 'a');
}

}  // namespace
}  // namespace vermol
