// Palettes through the owner chain, clipping, z-order, focus and the caret, on a headless program.
#include <gtest/gtest.h>

#include "platform/terminal/headless_terminal.h"
#include "platform/views/button.h"
#include "platform/views/dialog.h"
#include "platform/views/input_line.h"
#include "platform/views/program.h"
#include "platform/views/window.h"

namespace vermol {
namespace {

// A plain view drawing its rows in palette entries 1 and 4, as the system's list views do.
class RowsView : public View {
 public:
  using View::View;
  void Draw() override {
    FillRow(0, 'n', GetColor(1));
    if (Size().y > 1) FillRow(1, 'h', GetColor(4));
  }
};

struct ColorCase {
  const char* name;
  PaletteKind kind;
  WindowColors colors;
  std::uint8_t normal;
  std::uint8_t highlight;
};

class WindowColorsTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(WindowColorsTest, PlainViewEntriesMapThroughWindowAndProgram) {
  const ColorCase& c = GetParam();
  HeadlessTerminal terminal;
  Program program(terminal);
  program.paletteKind = c.kind;
  Window window(Rect(0, 0, 20, 5), "T");
  window.colors = c.colors;
  RowsView rows(Rect(1, 1, 19, 3));
  window.Insert(&rows);
  program.Insert(&window);
  EXPECT_EQ(rows.GetColor(1), c.normal) << c.name;
  EXPECT_EQ(rows.GetColor(4), c.highlight) << c.name;
  program.Repaint();
  EXPECT_EQ(terminal.Attribute(1, 1), c.normal);
  EXPECT_EQ(terminal.Attribute(1, 2), c.highlight);
}

const ColorCase kColors[] = {
    {"blue colour", PaletteKind::kColour, WindowColors::kBlue, 0x1F, 0x20},
    {"cyan colour", PaletteKind::kColour, WindowColors::kCyan, 0x1F, 0x20},
    {"gray colour", PaletteKind::kColour, WindowColors::kGray, 0x20, 0x1F},
    {"blue monochrome", PaletteKind::kMonochrome, WindowColors::kBlue, 0x07, 0x70},
    {"blue black and white", PaletteKind::kBlackWhite, WindowColors::kBlue, 0x07, 0x70},
};

INSTANTIATE_TEST_SUITE_P(Palettes, WindowColorsTest, ::testing::ValuesIn(kColors));

TEST(ViewPalette, DialogControlsUseTheDialogEntries) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Dialog dialog(Rect(0, 0, 30, 8), "D");
  Button button(Rect(2, 2, 12, 4), "~O~ui", view_command::kYes);
  dialog.Insert(&button);
  program.Insert(&dialog);
  // Button normal 41, selected 43, shortcut 45 of the colour palette.
  EXPECT_EQ(button.GetColor(1), 0x1F);
  EXPECT_EQ(button.GetColor(3), 0x20);
  EXPECT_EQ(button.GetColor(5), 0x1E);
  EXPECT_EQ(button.GetColor(7), kErrorAttribute);  // past the button's palette
  EXPECT_EQ(dialog.GetColor(0), kErrorAttribute);
}

TEST(ViewTree, ChildrenAreClippedToTheirOwnerAndLaterOnesLieOnTop) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Window back(Rect(0, 0, 10, 4), "");
  back.SetShadow(false);
  RowsView wide(Rect(1, 1, 40, 2));  // far wider than its window
  back.Insert(&wide);
  Window front(Rect(5, 0, 15, 4), "");
  front.SetShadow(false);
  program.Insert(&back);
  program.Insert(&front);
  program.Repaint();
  EXPECT_EQ(terminal.Line(1).substr(0, 16), "\xB3nnnn\xBA        \xBA ");
}

TEST(ViewTree, AShadowDarkensTheCellsRightAndBelow) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Window window(Rect(0, 0, 6, 3), "");
  program.Insert(&window);
  program.Repaint();
  EXPECT_EQ(terminal.Attribute(6, 0), 0x07);
  EXPECT_EQ(terminal.Attribute(6, 1), 0x08);
  EXPECT_EQ(terminal.Attribute(7, 3), 0x08);
  EXPECT_EQ(terminal.Attribute(1, 3), 0x07);
  EXPECT_EQ(terminal.Attribute(2, 3), 0x08);
}

TEST(ViewTree, TheTitleIsCentredAndCutToTheWidth) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Window narrow(Rect(0, 0, 10, 3), "Un titulo largo");
  Window wide(Rect(0, 5, 20, 8), "Corto");
  program.Insert(&narrow);
  program.Insert(&wide);
  program.Repaint();
  EXPECT_EQ(terminal.Line(0).substr(0, 10), "\xDA Un tit \xBF");
  EXPECT_EQ(terminal.Line(5).substr(0, 20), "\xC9\xCD\xCD\xCD\xCD\xCD Corto \xCD\xCD\xCD\xCD\xCD\xCD\xBB");
}

TEST(ViewTree, FocusFollowsInsertRemoveAndDestruction) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Window first(Rect(0, 0, 10, 5), "1");
  program.Insert(&first);
  EXPECT_TRUE(first.GetState(state::kFocused));
  {
    Window second(Rect(0, 0, 10, 5), "2");
    program.Insert(&second);
    EXPECT_EQ(program.Current(), &second);
    EXPECT_FALSE(first.GetState(state::kFocused));
  }
  // Destroying the top window removed it and gave the focus back.
  EXPECT_EQ(program.Subviews().size(), 1u);
  EXPECT_EQ(program.Current(), &first);
  EXPECT_TRUE(first.GetState(state::kFocused));
}

TEST(ViewTree, DestroyingAGroupFirstLeavesItsSubviewsUnowned) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Button button(Rect(0, 0, 10, 2), "B", view_command::kYes);
  {
    Dialog dialog(Rect(0, 0, 20, 6), "D");
    dialog.Insert(&button);
    program.Insert(&dialog);
    EXPECT_TRUE(button.GetState(state::kFocused));
  }
  EXPECT_EQ(button.Owner(), nullptr);
  EXPECT_FALSE(button.GetState(state::kFocused));
}

TEST(ViewTree, TheCaretIsWhereTheFocusedInputLineShowsIt) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Dialog dialog(Rect(10, 5, 40, 10), "D");
  InputLine field(Rect(3, 2, 15, 3), 20);
  Button button(Rect(3, 3, 13, 5), "B", view_command::kYes);
  dialog.Insert(&field);
  dialog.Insert(&button);
  program.Insert(&dialog);
  field.SetData("ABC");
  field.curPos = 3;
  field.Select();
  program.Repaint();
  // Whole text selected on focus, so the position went back to 0: caret after the left margin.
  EXPECT_TRUE(terminal.CaretVisible());
  EXPECT_EQ(terminal.Caret(), (Point{14, 7}));
  EXPECT_EQ(terminal.Line(7).substr(13, 6), " ABC  ");
  EXPECT_EQ(terminal.Attribute(14, 7), field.GetColor(3));  // selection colour
  button.Select();
  program.Repaint();
  EXPECT_FALSE(terminal.CaretVisible());
}

TEST(ViewTree, AnInputLineScrollsToKeepThePositionShown) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Dialog dialog(Rect(0, 0, 30, 6), "D");
  InputLine field(Rect(1, 1, 8, 2), 20);  // five text columns between the margins
  dialog.Insert(&field);
  program.Insert(&dialog);
  terminal.Keys("abcdefgh").Add(ScriptStep::Run([&] {
    EXPECT_EQ(field.data, "abcdefgh");
    EXPECT_EQ(terminal.Line(1).substr(1, 7), "\x11" "efgh  ");
    EXPECT_EQ(terminal.Caret(), (Point{6, 1}));
  }));
  EXPECT_THROW(dialog.Execute(), ScriptExhausted);
}

}  // namespace
}  // namespace vermol
