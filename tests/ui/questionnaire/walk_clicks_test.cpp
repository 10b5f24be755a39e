// The mouse in the questionnaire walk on the small fixture questionnaire: a click makes the item,
// symptom or index entry on its line the current one, a double click does what Enter does, the
// wheel moves as the arrows do; a click on a line that holds none changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "walk_fixture.h"

namespace vermol {
namespace {

using testing::KeyList;
using testing::WalkHarness;
using testing::WalkPlace;

// A key, a mouse action at a cell of the screen, or the terminal's new size.
struct Step {
  std::uint16_t key = 0;
  MouseAction mouse = MouseAction::kNone;
  Point cell{};
  Point size{};
};
Step K(std::uint16_t key) { return {key}; }
Step Click(int x, int y) { return {0, MouseAction::kClick, {x, y}}; }
Step Double(int x, int y) { return {0, MouseAction::kDoubleClick, {x, y}}; }
Step Resize(int columns, int rows) { return {0, MouseAction::kNone, {}, {columns, rows}}; }
Step Wheel(bool down) { return {0, down ? MouseAction::kWheelDown : MouseAction::kWheelUp, {40, 12}}; }

struct ClickCase {
  std::string label;
  std::vector<Step> steps;  // on the main menu
  WalkPlace expected;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << "ends at " << c.expected; }

class WalkClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(WalkClicks, EndWhereTheClicksSay) {
  const ClickCase& c = GetParam();
  WalkHarness h;
  h.OpenMainMenu();
  for (const Step& s : c.steps) {
    if (s.size.x > 0) {
      h.terminal.Add(ScriptStep::ResizeTo(s.size));
    } else if (s.mouse == MouseAction::kNone) {
      h.terminal.Key(s.key);
    } else {
      h.terminal.Add(ScriptStep::Mouse(s.mouse, s.cell));
    }
  }
  WalkPlace seen;
  int tones = -1;
  h.Then([&] {
    seen = testing::PlaceOf(h);
    tones = h.terminal.ToneCount();
  });
  h.Finish();
  h.Run();
  EXPECT_EQ(seen, c.expected);
  EXPECT_EQ(tones, 0);
}

constexpr HelpContextId kMain = hc::kMainMenu, kSub = hc::kSubMenu, kSymptoms = hc::kSymptomPage;
// Menu item k of a page is on screen row 2 + k; symptom k of page 7 on row 3 + k; the grade column
// is column 74; index line top + r on row 1 + r (the index
// covers the header line), from column 23.
const std::vector<Step> kToSymptoms{K(key::kEnter), K(key::kEnter)};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, WalkClicks,
    ::testing::Values(
        ClickCase{"ClickChoosesAMainMenuItem", {Click(10, 5)}, {kMain, 2, 3, 0, 0}},
        ClickCase{"ClickOnTheHeadingOrBelowChangesNothing", {Click(10, 4), Click(10, 2), Click(10, 9)},
                  {kMain, 2, 2, 0, 0}},
        ClickCase{"DoubleClickOpensTheItem", {Click(10, 4), Double(10, 4)}, {kSub, 4, 2, 11, 0}},
        ClickCase{"DoubleClickChoosesASubItemAndOpensIt", {K(key::kEnter), Click(10, 6), Double(10, 6)},
                  {kSymptoms, 10, 1, 8, 26}},
        ClickCase{"WheelMovesAsTheArrows", {Wheel(true), Wheel(true), Wheel(false)}, {kMain, 2, 2, 0, 0}},
        ClickCase{"WheelUpWrapsAsTheUpArrow", {Wheel(false)}, {kMain, 2, 4, 0, 0}},
        // What cannot be seen must not act.
        ClickCase{"NothingWhileTheTerminalIsTooSmall",
                  {Resize(80, 24), Click(10, 5), Double(10, 5), Wheel(true), Resize(80, 25)}, {kMain, 2, 1, 0, 0}}),
    [](const auto& info) { return info.param.label; });

INSTANTIATE_TEST_SUITE_P(
    SymptomPages, WalkClicks,
    ::testing::Values(
        ClickCase{"ClickOnATextLineChoosesItsSymptom", kToSymptoms + std::vector<Step>{Click(10, 8)},
                  {kSymptoms, 7, 1, 5, 5}},
        ClickCase{"ClickOnTheGradeColumnChoosesItsSymptom", kToSymptoms + std::vector<Step>{Click(74, 10)},
                  {kSymptoms, 7, 1, 5, 7}},
        ClickCase{"ClickOnTheTextAboveTheSymptomsChangesNothing",
                  kToSymptoms + std::vector<Step>{Click(10, 5), Click(10, 3)}, {kSymptoms, 7, 1, 5, 2}},
        ClickCase{"ClickOutsideThePageChangesNothing", kToSymptoms + std::vector<Step>{Click(10, 5), Click(40, 24)},
                  {kSymptoms, 7, 1, 5, 2}},
        // Enter on a symptom page goes to the next symptom.
        ClickCase{"ADoubleClickIsAClickThenEnter",
                  kToSymptoms + std::vector<Step>{Click(10, 6), Double(10, 6)}, {kSymptoms, 7, 1, 5, 4}}),
    [](const auto& info) { return info.param.label; });

INSTANTIATE_TEST_SUITE_P(
    Index, WalkClicks,
    ::testing::Values(
        // "k" opens the index at line 41 ("Ka", symptom 31); line 42 continues it; 43 is "Kb",
        // symptom 32.
        ClickCase{"DoubleClickOnAnEntryGoesToItsSymptom",
                  kToSymptoms + std::vector<Step>{K(0x256B), Click(30, 3), Double(30, 3)}, {kSymptoms, 13, 2, 11, 32}},
        ClickCase{"ClickOnAContinuationChoosesItsEntry",
                  kToSymptoms + std::vector<Step>{K(0x256B), Click(30, 3), Click(30, 2), K(key::kEnter)},
                  {kSymptoms, 12, 1, 10, 31}}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace vermol
