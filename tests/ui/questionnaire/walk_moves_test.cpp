// Moving through the questionnaire walk on the small fixture questionnaire: the wrap-arounds of
// each level, PgDn and PgUp at both ends, and what Esc, F1 and Alt-X leave behind at every level.
#include <gtest/gtest.h>

#include <string>

#include "screen_kit/commands.h"
#include "screen_picture.h"
#include "walk_fixture.h"

namespace vermol {
namespace {

using testing::KeyList;
using testing::KeysOf;
using testing::WalkHarness;
using testing::WalkPlace;
using testing::operator+;

// One row of the tables below: a key sequence and the spot in the questionnaire it must lead to.
struct MoveCase {
  // Becomes the last part of the test's name, so gtest needs it unique within its table and made
  // of letters, digits or underscores only.
  std::string label;
  // Starts from main menu item 1; an empty list checks that starting point itself.
  KeyList keys;  // typed on the main menu
  // Help context, page, top-level item, sub-item, symptom. A level that is not open is 0: {kSub,
  // 4, 2, 11, 0} is the sub-menu on page 4, under item 2 with sub-item 11 selected and no symptom
  // page open.
  WalkPlace expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of MoveCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << "ends at " << c.expected; }

class WalkMoves : public ::testing::TestWithParam<MoveCase> {};

// The calls before Run only queue steps; the lambda fills the locals while Run plays the script,
// so the expectations have to follow Run.
TEST_P(WalkMoves, EndWhereTheWalkSays) {
  const MoveCase& c = GetParam();
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys(c.keys);
  WalkPlace seen;
  // Starts at -1 so that the final check fails if the snapshot step is never reached.
  int tones = -1;
  h.Then([&] {
    seen = testing::PlaceOf(h);
    tones = h.terminal.ToneCount();
  });
  // Queued after the snapshot, so the steps that end the program cannot change the place or the
  // tone count being checked.
  h.Finish();
  h.Run();
  EXPECT_EQ(seen, c.expected);
  // Keys that have no effect must be silent too, such as PgDn on the main menu or PgUp at the
  // first sub-menu.
  EXPECT_EQ(tones, 0);
}

constexpr HelpContextId kMain = hc::kMainMenu, kSub = hc::kSubMenu, kSymptoms = hc::kSymptomPage;
// The first Enter opens the sub-menu of item 1, the second its first sub-item, 5: page 7 with
// symptom 1 current.
const KeyList kToSymptoms{key::kEnter, key::kEnter};

// Top-level item n opens page n + 2. Sub-items are numbered on from one item to the next: item 1
// has 5 to 10, item 2 starts at 11. PgDn and PgUp change the top-level item and select the first
// sub-item of the new one. PgDn wraps from item 4 to 1, but PgUp stops at item 1 and leaves the
// selection alone.
INSTANTIATE_TEST_SUITE_P(
    Menus, WalkMoves,
    ::testing::Values(
        MoveCase{"MainMenuOpensOnItem1", {}, {kMain, 2, 1, 0, 0}},
        MoveCase{"MainMenuUpWrapsToItem4", {key::kUp}, {kMain, 2, 4, 0, 0}},
        MoveCase{"MainMenuDownWrapsToItem1", {key::kUp, key::kDown}, {kMain, 2, 1, 0, 0}},
        MoveCase{"MainMenuPagesDoNothing", {key::kDown, key::kPgDn, key::kPgUp}, {kMain, 2, 2, 0, 0}},
        MoveCase{"SubMenuOpensOnItsFirstItem", {key::kDown, key::kEnter}, {kSub, 4, 2, 11, 0}},
        MoveCase{"SubMenuUpWrapsToItsLast", {key::kEnter, key::kUp}, {kSub, 3, 1, 10, 0}},
        MoveCase{"SubMenuDownWrapsToItsFirst", {key::kEnter, key::kUp, key::kDown}, {kSub, 3, 1, 5, 0}},
        MoveCase{"SubMenuPgDnNextTopItem", {key::kEnter, key::kPgDn}, {kSub, 4, 2, 11, 0}},
        MoveCase{"SubMenuPgDnTopItem4To1", {key::kUp, key::kEnter, key::kPgDn}, {kSub, 3, 1, 5, 0}},
        MoveCase{"SubMenuPgUpPreviousTopItem", {key::kDown, key::kDown, key::kEnter, key::kDown, key::kPgUp},
                 {kSub, 4, 2, 11, 0}},
        MoveCase{"SubMenuPgUpAtTopItem1DoesNothing", {key::kEnter, key::kDown, key::kPgUp}, {kSub, 3, 1, 6, 0}}),
    [](const auto& info) { return info.param.label; });

// Sub-item n opens page n + 2, and paging to another page starts at its first symptom. From
// sub-item 10 on page 12, PgDn crosses into top-level item 2: page 13, sub-item 11, symptom 32.
// After sub-item 28 it wraps to 5, while PgUp at 5 stays put and keeps symptom 2 current. On page
// 8 Enter goes from 22 to 23, the next Enter wraps to 22, and Down gives 23.
INSTANTIATE_TEST_SUITE_P(
    SymptomPages, WalkMoves,
    ::testing::Values(
        MoveCase{"OpensOnTheFirstSymptom", kToSymptoms, {kSymptoms, 7, 1, 5, 1}},
        MoveCase{"UpWrapsToTheLast", kToSymptoms + KeyList{key::kUp}, {kSymptoms, 7, 1, 5, 21}},
        MoveCase{"EnterAndDownWrapToTheFirst",
                 {key::kEnter, key::kDown, key::kEnter, key::kEnter, key::kEnter, key::kDown},
                 {kSymptoms, 8, 1, 6, 23}},
        MoveCase{"PgUpAtSubItem5DoesNothing", kToSymptoms + KeyList{key::kDown, key::kPgUp}, {kSymptoms, 7, 1, 5, 2}},
        MoveCase{"PgDnNextSubItem", kToSymptoms + KeyList{key::kPgDn}, {kSymptoms, 8, 1, 6, 22}},
        MoveCase{"PgDnIntoTheNextTopItem", {key::kEnter, key::kUp, key::kEnter, key::kPgDn},
                 {kSymptoms, 13, 2, 11, 32}},
        MoveCase{"PgUpIntoThePreviousTopItem", {key::kDown, key::kEnter, key::kEnter, key::kPgUp},
                 {kSymptoms, 12, 1, 10, 30}},
        MoveCase{"PgDnSubItem28To5", {key::kUp, key::kEnter, key::kUp, key::kEnter, key::kPgDn},
                 {kSymptoms, 7, 1, 5, 1}},
        MoveCase{"PgUpSubItem5StaysEvenAfterAJump", kToSymptoms + KeyList{key::kPgDn, key::kPgUp, key::kPgUp},
                 {kSymptoms, 7, 1, 5, 1}}),
    [](const auto& info) { return info.param.label; });

// Home and End go to the first and the last line of the page, without wrapping or leaving it.
INSTANTIATE_TEST_SUITE_P(
    HomeAndEnd, WalkMoves,
    ::testing::Values(
        MoveCase{"MainMenuEnd", {key::kEnd}, {kMain, 2, 4, 0, 0}},
        MoveCase{"MainMenuHome", {key::kDown, key::kDown, key::kHome}, {kMain, 2, 1, 0, 0}},
        MoveCase{"SubMenuEnd", {key::kEnter, key::kEnd}, {kSub, 3, 1, 10, 0}},
        MoveCase{"SubMenuHome", {key::kEnter, key::kUp, key::kHome}, {kSub, 3, 1, 5, 0}},
        MoveCase{"SymptomPageEnd", kToSymptoms + KeyList{key::kEnd}, {kSymptoms, 7, 1, 5, 21}},
        MoveCase{"SymptomPageHome", kToSymptoms + KeyList{key::kDown, key::kDown, key::kHome}, {kSymptoms, 7, 1, 5, 1}},
        MoveCase{"SymptomPageEndTwiceStays", kToSymptoms + KeyList{key::kEnd, key::kEnd}, {kSymptoms, 7, 1, 5, 21}}),
    [](const auto& info) { return info.param.label; });

// Esc goes back one level and keeps the selection there, yet a page opened again starts at its
// first line: symptom 3, Esc, Enter gives symptom 1. F1 ends on the name page and Alt-X on the
// main screen, whatever the level. These cases type no grades, and the place expected right after
// the key is the final one, with no name box in between.
INSTANTIATE_TEST_SUITE_P(
    Leaving, WalkMoves,
    ::testing::Values(
        MoveCase{"EscOnSymptomPageKeepsTheSubItem", {key::kEnter, key::kDown, key::kEnter, key::kEsc},
                 {kSub, 3, 1, 6, 0}},
        MoveCase{"EscOnSubMenuKeepsTheTopItem", {key::kDown, key::kEnter, key::kDown, key::kEsc}, {kMain, 2, 2, 0, 0}},
        MoveCase{"ReopenedSymptomPageStartsAtItsFirst", kToSymptoms + KeyList{key::kDown, key::kDown, key::kEsc, key::kEnter},
                 {kSymptoms, 7, 1, 5, 1}},
        MoveCase{"ReopenedSubMenuStartsAtItsFirst", {key::kEnter, key::kDown, key::kEsc, key::kEnter},
                 {kSub, 3, 1, 5, 0}},
        MoveCase{"EscOnMainMenuBackToTheNamePage", {key::kEsc}, {hc::kNamePageTyped, 1, 0, 0, 0}},
        MoveCase{"EscOnIndexBackToTheSymptomPage", kToSymptoms + KeyList{key::kDown} + KeysOf("k") + KeyList{key::kEsc},
                 {kSymptoms, 7, 1, 5, 2}},
        MoveCase{"F1OnMainMenu", {key::kF1}, {hc::kNamePageTyped, 1, 0, 0, 0}},
        MoveCase{"F1OnSubMenu", {key::kEnter, key::kF1}, {hc::kNamePageTyped, 1, 0, 0, 0}},
        MoveCase{"F1OnSymptomPage", kToSymptoms + KeyList{key::kF1}, {hc::kNamePageTyped, 1, 0, 0, 0}},
        MoveCase{"F1OnIndex", kToSymptoms + KeysOf("k") + KeyList{key::kF1}, {hc::kNamePageTyped, 1, 0, 0, 0}},
        MoveCase{"AltXOnMainMenu", {key::kAltX}, {hc::kMainScreen, 1, 0, 0, 0}},
        MoveCase{"AltXOnSubMenu", {key::kEnter, key::kAltX}, {hc::kMainScreen, 1, 0, 0, 0}},
        MoveCase{"AltXOnSymptomPage", kToSymptoms + KeyList{key::kAltX}, {hc::kMainScreen, 1, 0, 0, 0}},
        MoveCase{"AltXOnIndex", KeysOf("k") + KeyList{key::kAltX}, {hc::kMainScreen, 1, 0, 0, 0}}),
    [](const auto& info) { return info.param.label; });

// The main menu shows the selected top-level item, the sub-menu its sub-item, in the highlight
// colour; the rest of the page in the normal one.
TEST(WalkMenus, ShowTheSelectedItemInTheHighlightColour) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys({key::kDown});
  // Zero is neither of the expected colours, so a snapshot that never ran cannot pass.
  std::uint8_t selected = 0, other = 0;
  h.Then([&] {
    // Item 2 is line 3 of page 2: view row 2, screen row 1 + 1 + 2.
    selected = h.terminal.Attribute(10, 4);
    // Row 3 holds item 1, which is not selected; column 10 falls inside the item's text in both
    // menus.
    other = h.terminal.Attribute(10, 3);
    // The second argument is the screen row of the picture's first line, here the page's top
    // frame.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 1, R"(
╔═══════════════════════════════════ P Plan ═══════════════════════════════════╗
║  Elija una parte                                                             ║
║  C  Parte 1                                                > 3               ║
║  C  Parte 2                                                > 4               ║
║  C  Parte 3                                                > 5               ║
║  C  Parte 4                                                > 6               ║
║                                                                              ║
║                                                                              ║
)"));
  });
  // Item 2 is still selected, so Enter opens its sub-menu at sub-item 11, and two Downs reach 13.
  h.Keys({key::kEnter, key::kDown, key::kDown});
  std::uint8_t subSelected = 0;
  h.Then([&] {
    // The sub-menu's frame is also on row 1 and its text line on row 2, so 11, 12 and 13 are on
    // rows 3, 4 and 5.
    subSelected = h.terminal.Attribute(10, 5);  // sub-item 13, third on page 4
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 1, R"(
╔═════════════════════════════════ P Parte 2 ══════════════════════════════════╗
║  Elija un apartado                                                           ║
║  C  Apartado 11                                            > 13              ║
║  C  Apartado 12                                            > 14              ║
║  C  Apartado 13                                            > 15              ║
║  C  Apartado 14                                            > 16              ║
║  C  Apartado 15                                            > 17              ║
║  C  Apartado 16                                            > 18              ║
║                                                                              ║
║                                                                              ║
)"));
  });
  h.Finish();
  h.Run();
  EXPECT_EQ(selected, 0x20);
  EXPECT_EQ(other, 0x1F);
  EXPECT_EQ(subSelected, 0x20);
}

}  // namespace
}  // namespace vermol
