// The picture comparison itself: a picture that passes where it should not would make every
// screen test built on it pass too.
#include "screen_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace vermol {
namespace {

using testing::ShowsPicture;

// A 10 x 4 terminal showing "ab" on row 1 and a cp850 frame corner and e acute on row 2.
struct SmallScreen {
  HeadlessTerminal terminal{nullptr, {10, 4}};
  SmallScreen() {
    ScreenBuffer screen(10, 4);
    screen.Clear();
    const Rect all(0, 0, 10, 4);
    screen.Write(0, 1, "ab", 0x07, all);
    screen.Write(2, 2, "\xC9\x82", 0x07, all);
    terminal.Flush(screen, {}, false);
  }
};

TEST(ScreenPicture, MatchesRowsInUtf8WhateverTheirTrailingBlanks) {
  const SmallScreen small;
  const HeadlessTerminal& terminal = small.terminal;
  EXPECT_TRUE(ShowsPicture(terminal, 1, R"(
ab
  ╔é
)"));
  EXPECT_TRUE(ShowsPicture(terminal, 1, "\nab   \n  ╔é\n\n"));  // blanks and the empty row 3 alike
  EXPECT_TRUE(ShowsPicture(terminal, 2, "  ╔é"));
}

TEST(ScreenPicture, ADifferenceNamesItsRowAndShowsTheBand) {
  const SmallScreen small;
  const HeadlessTerminal& terminal = small.terminal;
  const ::testing::AssertionResult result = ShowsPicture(terminal, 1, R"(
ab
  ╔e
)");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("row  2 expected |  ╔e|\n         shown    |  ╔é|"), std::string::npos) << message;
  EXPECT_EQ(message.find("row  1"), std::string::npos) << "an equal row is not listed: " << message;
  EXPECT_NE(message.find("R\"(\nab\n  ╔é\n)\""), std::string::npos) << message;
}

TEST(ScreenPicture, ABandHoldingTheEndOfARawStringIsShownWithADelimiter) {
  HeadlessTerminal terminal(nullptr, {10, 1});
  ScreenBuffer screen(10, 1);
  screen.Clear();
  screen.Write(0, 0, "(a)\"", 0x07, Rect(0, 0, 10, 1));
  terminal.Flush(screen, {}, false);
  const ::testing::AssertionResult result = ShowsPicture(terminal, 0, "(a)");
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("R\"picture(\n(a)\"\n)picture\""), std::string::npos)
      << result.message();
}

TEST(ScreenPicture, ABandBeyondTheScreenFails) {
  const SmallScreen small;
  const HeadlessTerminal& terminal = small.terminal;
  EXPECT_FALSE(ShowsPicture(terminal, 3, "\n\n\n"));
  EXPECT_FALSE(ShowsPicture(terminal, -1, "ab"));
  EXPECT_FALSE(ShowsPicture(terminal, 0, "\nab\n"));  // row 0 is blank
}

}  // namespace
}  // namespace vermol
