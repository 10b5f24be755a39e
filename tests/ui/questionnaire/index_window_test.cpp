// The alphabetical index on the small fixture index (for each letter A to T: an entry, a line
// starting with a blank, two entries): where a letter opens it, how the cursor and the first row
// move, what it shows, and where Enter takes the walk.
#include <gtest/gtest.h>

#include <string>

#include "screen_kit/commands.h"
#include "screen_picture.h"
#include "walk_fixture.h"

namespace vermol {
namespace {

using testing::KeyList;
using testing::KeysOf;
using testing::QuestionnaireKind;
using testing::WalkHarness;
using testing::WalkPlace;
using testing::operator+;

constexpr int kListColumn = 23;  // screen column of the list's first character
constexpr int kListRow = 1;      // screen row of its first row

const KeyList kToPage7{key::kEnter, key::kEnter};

struct MoveCase {
  std::string label;
  KeyList keys;  // the letter that opens the index from a symptom page, then keys in the index
  int top;
  int current;
  int letters = 20;  // letter groups of the index
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << "top " << c.top << ", current " << c.current; }

class IndexMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(IndexMoves, KeepTheCursorOnEntriesAndInsideTheList) {
  const MoveCase& c = GetParam();
  WalkHarness h(QuestionnaireKind::kFixture, c.letters);
  h.OpenMainMenu();
  h.Keys(kToPage7 + c.keys);
  int top = 0, current = 0, tones = -1;
  HelpContextId context{};
  std::string firstRow;
  std::uint8_t cursorColour = 0, otherColour = 0;
  h.Then([&] {
    top = h.Walk().indexTop;
    current = h.Walk().indexCurrent;
    context = h.Context();
    tones = h.terminal.ToneCount();
    firstRow = h.Row(kListRow).substr(kListColumn, 30);
    cursorColour = h.terminal.Attribute(kListColumn, kListRow + current - top);
    otherColour = h.terminal.Attribute(kListColumn, kListRow + (current == top ? 1 : 0));
  });
  h.Keys({key::kEsc});
  h.Finish();
  h.Run();
  EXPECT_EQ(context, hc::kIndex);
  EXPECT_EQ(top, c.top);
  EXPECT_EQ(current, c.current);
  EXPECT_EQ(tones, 0);
  EXPECT_EQ(firstRow, testing::Padded(h.GetSession().questionnaire.IndexLine(c.top).text, 30));
  EXPECT_EQ(cursorColour, 0x20);
  EXPECT_EQ(otherColour, 0x1F);
}

KeyList Times(std::uint16_t k, int n) { return KeyList(static_cast<std::size_t>(n), k); }

INSTANTIATE_TEST_SUITE_P(
    Keys, IndexMoves,
    ::testing::Values(MoveCase{"LetterOpensAtItsFirstLine", KeysOf("b"), 5, 5},
                      MoveCase{"UpperCaseLetterToo", KeysOf("B"), 5, 5},
                      MoveCase{"LetterWithoutEntriesGivesTheLastLine", KeysOf("x"), 80, 80},
                      MoveCase{"LetterInsideTheIndex", KeysOf("ak"), 41, 41},
                      MoveCase{"DownSkipsABlankLine", KeysOf("a") + KeyList{key::kDown}, 1, 3},
                      MoveCase{"UpSkipsABlankLine", KeysOf("b") + Times(key::kUp, 3), 1, 1},
                      MoveCase{"UpOnTheFirstLineStays", KeysOf("a") + KeyList{key::kUp}, 1, 1},
                      MoveCase{"DownOnTheLastLineStays", KeysOf("t") + Times(key::kDown, 5), 77, 80},
                      MoveCase{"HomeGoesToTheFirstLine", KeysOf("k") + KeyList{key::kHome}, 1, 1},
                      MoveCase{"EndShowsTheLastLineOnTheLastRow", KeysOf("b") + KeyList{key::kEnd}, 59, 80},
                      MoveCase{"EndThenHome", KeysOf("b") + KeyList{key::kEnd, key::kHome}, 1, 1},
                      MoveCase{"DownScrollsBelowRow22", KeysOf("a") + Times(key::kDown, 16), 2, 23},
                      MoveCase{"PgDn", KeysOf("a") + KeyList{key::kPgDn}, 22, 32},
                      MoveCase{"PgDnSkipsABlankLine", KeysOf("a") + Times(key::kDown, 17) + KeyList{key::kPgDn}, 24, 35},
                      MoveCase{"PgDnNearTheEnd", KeysOf("a") + Times(key::kPgDn, 3), 59, 69},
                      MoveCase{"PgDnInAShortIndex", KeysOf("b") + KeyList{key::kPgDn}, 1, 1, 4},
                      MoveCase{"PgUp", KeysOf("k") + KeyList{key::kPgUp}, 20, 20},
                      MoveCase{"PgUpNearTheStart", KeysOf("c") + KeyList{key::kPgUp}, 1, 1}),
    [](const auto& info) { return info.param.label; });

// Letters typed within a second of each other; a word per pause of a second (the fake clock
// moves only on a pause). Keys other than letters may stand between the words.
struct TypingCase {
  std::string label;
  std::vector<KeyList> words;  // the first letter of the first opens the index from page 7
  int current;                 // the line under the cursor, on the first row
  int tones = 0;
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << "current " << c.current; }

class IndexTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(IndexTyping, LettersWithinASecondGoToTheFirstEntryBeginningWithThem) {
  const TypingCase& c = GetParam();
  WalkHarness h(QuestionnaireKind::kFixture);
  h.OpenMainMenu();
  h.Keys(kToPage7);
  for (std::size_t i = 0; i < c.words.size(); ++i) {
    if (i > 0) h.terminal.Add(ScriptStep::Timeout(1));
    h.Keys(c.words[i]);
  }
  int top = 0, current = 0, tones = -1;
  h.Then([&] {
    top = h.Walk().indexTop;
    current = h.Walk().indexCurrent;
    tones = h.terminal.ToneCount();
  });
  h.Keys({key::kEsc});
  h.Finish();
  h.Run();
  EXPECT_EQ(current, c.current);
  EXPECT_EQ(top, c.current);
  EXPECT_EQ(tones, c.tones);
}

// The fixture index: "Aa entrada" on line 1, a blank line, "Ab entrada", "Ac entrada", then
// "Ba entrada" on line 5, and so on, four lines a letter.
INSTANTIATE_TEST_SUITE_P(
    Words, IndexTyping,
    ::testing::Values(TypingCase{"TheFirstLetterJumpsAsEver", {KeysOf("b")}, 5},
                      TypingCase{"ASecondLetterRefines", {KeysOf("ab")}, 3},
                      TypingCase{"CapitalsAndSmallAlike", {KeysOf("aC")}, 4},
                      TypingCase{"AfterAPauseALetterJumps", {KeysOf("a"), KeysOf("b")}, 5},
                      TypingCase{"APauseStartsANewWord", {KeysOf("ab"), KeysOf("cb")}, 11},
                      TypingCase{"ABlankAndMoreLetters", {KeysOf("ac ent")}, 4},
                      TypingCase{"ALetterNoEntryContinuesWithJumps", {KeysOf("abc")}, 9},
                      TypingCase{"ABlankNoEntryContinuesWithRings", {KeysOf("aa  ")}, 1, 1},
                      TypingCase{"ADigitRingsAndEndsNothing", {KeysOf("a1b")}, 3, 1},
                      TypingCase{"AMoveEndsTheWord", {KeysOf("a") + KeyList{key::kDown} + KeysOf("b")}, 5}),
    [](const auto& info) { return info.param.label; });

struct JumpCase {
  std::string label;
  KeyList keys;  // from the main menu: down to a level, then the letter and keys in the index
  WalkPlace expected;
};

class IndexJumps : public ::testing::TestWithParam<JumpCase> {};

TEST_P(IndexJumps, TakeTheWalkToTheChosenSymptom) {
  const JumpCase& c = GetParam();
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys(c.keys + KeyList{key::kEnter});
  WalkPlace seen;
  bool indexShown = true;
  h.Then([&] {
    seen = testing::PlaceOf(h);
    indexShown = h.Shows("Indice alfab\x82tico");
  });
  h.Finish();
  h.Run();
  EXPECT_EQ(seen, c.expected);
  EXPECT_FALSE(indexShown);
}

constexpr HelpContextId kSymptoms = hc::kSymptomPage;

INSTANTIATE_TEST_SUITE_P(
    Levels, IndexJumps,
    ::testing::Values(
        JumpCase{"SamePage", kToPage7 + KeysOf("a") + KeyList{key::kDown}, {kSymptoms, 7, 1, 5, 15}},
        JumpCase{"SamePageBackUp", kToPage7 + KeyList{key::kDown, key::kDown} + KeysOf("a"), {kSymptoms, 7, 1, 5, 1}},
        JumpCase{"SameSubMenu", kToPage7 + KeysOf("b"), {kSymptoms, 8, 1, 6, 22}},
        JumpCase{"OtherTopItem", kToPage7 + KeysOf("c"), {kSymptoms, 15, 2, 13, 37}},
        JumpCase{"FromAnotherTopItemBack", KeyList{key::kDown, key::kEnter, key::kEnter} + KeysOf("a"), {kSymptoms, 7, 1, 5, 1}},
        JumpCase{"FromTheMainMenu", KeysOf("c"), {kSymptoms, 15, 2, 13, 37}},
        JumpCase{"FromTheMainMenuSameTopItem", KeysOf("b"), {kSymptoms, 8, 1, 6, 22}},
        JumpCase{"FromASubMenu", KeyList{key::kEnter} + KeysOf("a") + KeyList{key::kDown}, {kSymptoms, 7, 1, 5, 15}},
        JumpCase{"FromASubMenuToAnotherTopItem", KeyList{key::kEnter} + KeysOf("c"), {kSymptoms, 15, 2, 13, 37}}),
    [](const auto& info) { return info.param.label; });

// After a jump the levels above the new page are those of the chosen symptom: Esc climbs them.
TEST(IndexJump, LeavesTheLevelsOfTheChosenSymptomBehind) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys(kToPage7 + KeysOf("c") + KeyList{key::kEnter, key::kEsc});
  WalkPlace subMenu;
  h.Then([&] { subMenu = testing::PlaceOf(h); });
  h.Keys({key::kEsc});
  WalkPlace mainMenu;
  h.Then([&] { mainMenu = testing::PlaceOf(h); });
  h.Finish();
  h.Run();
  EXPECT_EQ(subMenu, (WalkPlace{hc::kSubMenu, 4, 2, 13, 0}));
  EXPECT_EQ(mainMenu, (WalkPlace{hc::kMainMenu, 2, 2, 0, 0}));
}

// A line the loader refused (no 'S' in column 27) names no symptom: Enter on it keeps the index.
TEST(IndexJump, EnterOnALineNamingNoSymptomKeepsTheIndexOpen) {
  WalkHarness h;
  std::string index = testing::FixtureIndex();
  const std::string entry = testing::IndexEntry("Da entrada", 10);
  index.replace(index.find(entry), entry.size(), testing::Padded("Da entrada", 30));
  h.PutText("INDEX-es.Txt", index);
  h.Keys({key::kEsc});  // the warning about the refused line
  h.OpenMainMenu();
  h.Keys(kToPage7 + KeysOf("d") + KeyList{key::kEnter});
  HelpContextId context{};
  int current = 0;
  h.Then([&] {
    context = h.Context();
    current = h.Walk().indexCurrent;
  });
  h.Keys({key::kEsc});
  WalkPlace back;
  h.Then([&] { back = testing::PlaceOf(h); });
  h.Finish();
  h.Run();
  EXPECT_EQ(context, hc::kIndex);
  EXPECT_EQ(current, 13);
  EXPECT_EQ(back, (WalkPlace{kSymptoms, 7, 1, 5, 1}));
}

// The index covers the header and the symptom page from column 22 on; its list's last row lies
// on the window's bottom frame row, and the status line stays in view.
TEST(IndexWindow, ShowsItsLinesFromTheLetterOverThePage) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys(kToPage7 + KeysOf("b"));
  h.Then([&] {
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"(
S.E.Vermol.   Perfil d╔═════ Indice alfabético ══════╗iernes  5 Marzo 2004  9 07
┌─────────────────────║Ba entrada                S 22║─────────────────────────┐
┌─────────────────────║ continuacion                 ║─────────────────────────┐
│  Grados de 0 a 9    ║Bb entrada                S  5║                         │
│S  Sintoma 1         ║Bc entrada                S  6║                  = -    │
│S  Sintoma 2         ║Ca entrada                S 37║                  = -    │
│S  Sintoma 3         ║ continuacion                 ║                  = -    │
│S  Sintoma 4         ║Cb entrada                S  8║                  = -    │
│S  Sintoma 5         ║Cc entrada                S  9║                  = -    │
│S  Sintoma 6         ║Da entrada                S 10║                  = -    │
│S  Sintoma 7         ║ continuacion                 ║                  = -    │
│S  Sintoma 8         ║Db entrada                S 11║                  = -    │
│S  Sintoma 9         ║Dc entrada                S 12║                  = -    │
│S  Sintoma 10        ║Ea entrada                S 13║                  = -    │
│S  Sintoma 11        ║ continuacion                 ║                  = -    │
│S  Sintoma 12        ║Eb entrada                S 14║                  = -    │
│S  Sintoma 13        ║Ec entrada                S 15║                  = -    │
│S  Sintoma 14        ║Fa entrada                S 16║                  = -    │
│S  Sintoma 15        ║ continuacion                 ║                  = -    │
│S  Sintoma 16        ║Fb entrada                S 17║                  = -    │
│S  Sintoma 17        ║Fc entrada                S 18║                  = -    │
│S  Sintoma 18        ║Ga entrada                S 19║                  = -    │
│S  Sintoma 19        ║ continuacion                 ║                  = -    │
└─────────────────────╚Gb entrada                S 20╝─────────────────────────┘
 Alt-X Abandonar │  F1 Principio │  Esc Retorno │ A..Z Indice │ ↑↓ elegir │ ◄┘ E
)"));
  });
  h.Keys({key::kEsc});
  h.Finish();
  h.Run();
}

TEST(IndexWindow, OtherKeysBeep) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys(kToPage7 + KeysOf("a5?-") + KeyList{key::kF5});
  int tones = -1;
  h.Then([&] { tones = h.terminal.ToneCount(); });
  h.Keys({key::kEsc});
  h.Finish();
  h.Run();
  EXPECT_EQ(tones, 4);
}

}  // namespace
}  // namespace vermol
