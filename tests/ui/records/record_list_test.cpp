// The dossier list and the known-remedies list on the headless screen: lines, colours, movement,
// letter jumps, deletion, what a choice gives back and what reaches the disk.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "lists_fixture.h"
#include "platform/terminal/cp850.h"
#include "records/screens/record_lists.h"

namespace vermol {
namespace {

using testing::At;
using testing::ListsHarness;
using testing::NameText;
using testing::NumberedNames;
using testing::Records;

// Screen rows count from 0: row 0 carries the title, rows 1 to 23 the list's 23 lines and row 24
// the key hints, hence the y + 1 wherever a list line is looked up.
constexpr int kListColumn = 22;  // the list's first column on the screen
// The tests find the selection by this attribute alone, read at the first column of each line.
constexpr std::uint8_t kSelectedAttribute = 0x20;
// Lines without the selection have this attribute, blank lines below the last dossier included.
constexpr std::uint8_t kNormalAttribute = 0x1F;

// Line y of the list (0 to 22) as shown.
std::string ListLine(const ListsHarness& h, int y) { return h.Row(y + 1).substr(kListColumn, 36); }

// The record numbers of the first line and of the highlighted one, read back from the names
// "N001".. on the screen (0 when there is none).
struct Selection {
  int top = 0;
  int cursor = 0;
  bool operator==(const Selection&) const = default;
};

// Reads the three digits after the N, so "N023" gives 23. A name that starts with N but has no
// digits there would make std::stoi throw, so this is for lists built with NumberedNames.
int NumberOn(const ListsHarness& h, int y) {
  const std::string line = ListLine(h, y);
  return line[0] == 'N' ? std::stoi(line.substr(1, 3)) : 0;
}

// Scans all 23 lines for the highlight. With no highlighted line the cursor stays 0, and if
// several were highlighted the lowest on the screen would win.
Selection Shown(const ListsHarness& h) {
  Selection s{NumberOn(h, 0), 0};
  for (int y = 0; y < 23; ++y) {
    if (h.terminal.Attribute(kListColumn, y + 1) == kSelectedAttribute) s.cursor = NumberOn(h, y);
  }
  return s;
}

// GoogleTest finds this overload by argument lookup, so a failed comparison prints both numbers
// instead of raw bytes.
void PrintTo(const Selection& s, std::ostream* os) { *os << "top " << s.top << " cursor " << s.cursor; }

struct MoveCase {
  const char* label;
  // The number of dossiers stored, named N001 up to this count.
  int count;
  std::vector<std::uint16_t> keys;
  Selection expected;
};

class ListMovement : public ::testing::TestWithParam<MoveCase> {};

// The whole script is queued before the list opens, because ChooseDossier returns only when a key
// ends it. The step before Esc copies the selection while the list is still on screen, and the
// comparison follows afterwards.
TEST_P(ListMovement, FollowsLinesAndPages) {
  const MoveCase& c = GetParam();
  ListsHarness h;
  h.PutDossiers(Records(NumberedNames(c.count)));
  for (std::uint16_t k : c.keys) h.terminal.Key(k);
  Selection seen;
  h.Then([&] { seen = Shown(h); });
  h.terminal.Key(key::kEsc);
  h.Start();
  PatientName name = EmptyName();
  SymptomProfile profile;
  EXPECT_EQ(ChooseDossier(h.RecordScreens(), name, profile), cmd::kNone);
  EXPECT_EQ(seen, c.expected);
}

std::vector<std::uint16_t> Repeat(std::uint16_t k, int n) { return std::vector<std::uint16_t>(static_cast<std::size_t>(n), k); }

// Takes the keys by value and hands back the longer copy. In nested calls the innermost keys are
// pressed first: Then(Then(downs, PgUp), Down) ends with Down.
std::vector<std::uint16_t> Then(std::vector<std::uint16_t> a, std::uint16_t k) {
  a.push_back(k);
  return a;
}

// The expected numbers fit a page of 22 lines, though 23 are visible. PgDn gives top = min(top +
// 21, count - 21) and cursor = top + 10: with 30 dossiers min(22, 9) = 9 and 19, with 100 twice 1,
// 22, 43 and 53. PgUp takes 21 off the top and puts the cursor on it, 43 to 22. End gives top =
// count - 21, so 79 for 100. A list of 15 fits the page, so its top stays 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListMovement,
    ::testing::Values(MoveCase{"Opening", 30, {}, {1, 1}},
                      MoveCase{"DownWithinThePage", 30, Repeat(key::kDown, 21), {1, 22}},
                      MoveCase{"DownFrom22ScrollsOne", 30, Repeat(key::kDown, 22), {2, 23}},
                      MoveCase{"DownStopsAtTheLast", 30, Repeat(key::kDown, 35), {9, 30}},
                      MoveCase{"UpAtTheFirstStays", 30, {key::kUp}, {1, 1}},
                      MoveCase{"UpAboveTopScrolls", 30, Then(Then(Repeat(key::kDown, 25), key::kPgUp), key::kDown), {1, 2}},
                      MoveCase{"PageDown", 30, {key::kPgDn}, {9, 19}},
                      MoveCase{"PageDownThenUp", 30, {key::kPgDn, key::kPgUp}, {1, 1}},
                      MoveCase{"PageDownInAShortList", 15, {key::kPgDn}, {1, 1}},
                      MoveCase{"PageDownInALongList", 100, {key::kPgDn, key::kPgDn}, {43, 53}},
                      MoveCase{"PageUpFromTheMiddle", 100, {key::kPgDn, key::kPgDn, key::kPgUp}, {22, 22}},
                      MoveCase{"EndShowsTheLastOnTheLastLine", 100, {key::kEnd}, {79, 100}},
                      MoveCase{"EndInAShortList", 15, {key::kEnd}, {1, 15}},
                      MoveCase{"EndThenUpStaysOnThePage", 100, {key::kEnd, key::kUp}, {79, 99}},
                      MoveCase{"HomeFromTheMiddle", 100, {key::kPgDn, key::kPgDn, key::kDown, key::kHome}, {1, 1}},
                      MoveCase{"HomeInAShortList", 15, {key::kDown, key::kHome}, {1, 1}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.label); });

struct LetterCase {
  // The low byte is the character: 0x4D for M, 0x6D for m. Both cases of a letter must lead to the
  // same dossier.
  std::uint16_t key;
  int selected;  // record on the first line and highlighted
  // 1 when the list refuses the key, 0 when it jumps.
  int bells;
};

class LetterJump : public ::testing::TestWithParam<LetterCase> {};

// After Down, so that a refused key visibly leaves the selection on record 2.
TEST_P(LetterJump, SelectsTheFirstNameFromTheLetterOn) {
  // The five names are in alphabetical order, which is what gives "the first name from the letter
  // on" a meaning.
  ListsHarness h;
  h.PutDossiers(Records({"ANA", "BETO", "LUIS", "MARIA", "PEDRO"}));
  h.terminal.Key(key::kDown).Key(GetParam().key);
  std::string first, highlighted;
  h.Then([&] {
    // Five characters take in the dots that fill a short name, so ANA is compared as "ANA..".
    first = ListLine(h, 0).substr(0, 5);
    for (int y = 0; y < 5; ++y) {
      if (h.terminal.Attribute(kListColumn, y + 1) == kSelectedAttribute) highlighted = ListLine(h, y).substr(0, 5);
    }
  });
  h.terminal.Key(key::kEsc);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  ChooseDossier(h.RecordScreens(), name, profile);
  const std::vector<std::string> names{"ANA..", "BETO.", "LUIS.", "MARIA", "PEDRO"};
  // A jump puts the found record on the first line, so top and selection agree. A refused key
  // scrolls nothing: record 1 stays on top while the selection stays on 2, where Down left it.
  const int top = GetParam().bells ? 1 : GetParam().selected;
  EXPECT_EQ(first, names[static_cast<std::size_t>(top - 1)]);
  EXPECT_EQ(highlighted, names[static_cast<std::size_t>(GetParam().selected - 1)]);
  EXPECT_EQ(h.terminal.BellCount(), GetParam().bells);
}

// C has no name of its own: ANA and BETO come before it, so LUIS, record 3, is taken. z lies
// beyond PEDRO and falls back on the last record, 5.
INSTANTIATE_TEST_SUITE_P(Keys, LetterJump,
                         ::testing::Values(LetterCase{0x324D /* M */, 4, 0}, LetterCase{0x326D /* m */, 4, 0},
                                           LetterCase{0x2E43 /* C */, 3, 0}, LetterCase{0x1E41 /* A */, 1, 0},
                                           LetterCase{0x2C7A /* z, after every name */, 5, 0},
                                           LetterCase{0x0635 /* 5 */, 2, 1}, LetterCase{0x3920 /* blank */, 2, 1},
                                           LetterCase{key::kLeft, 2, 1}, LetterCase{key::kF2, 2, 1}));

struct EndCase {
  std::uint16_t key;
  CommandId result;
};

class ListEnds : public ::testing::TestWithParam<EndCase> {};

// Down moves to BETO first, so a list that gave back the first record instead of the selected one
// would fail on Enter.
TEST_P(ListEnds, ReturnsTheCommandAndFillsOnlyOnEnter) {
  ListsHarness h;
  const std::vector<ProfileRecord> stored = Records({"ANA", "BETO", "LUIS"});
  h.PutDossiers(stored);
  h.terminal.Key(key::kDown).Key(GetParam().key);
  MainApplication& app = h.Start();
  // A help context the list does not use itself, set before the call so that the check below shows
  // it is put back however the list ends.
  app.SetHelpContext(hc::kNamePageTyped);
  // A recognisable name that must come back untouched unless Enter is pressed.
  PatientName name = MakeName("SIN CAMBIO");
  SymptomProfile profile;
  EXPECT_EQ(ChooseDossier(h.RecordScreens(), name, profile), GetParam().result);
  const bool chosen = GetParam().result == cmd::kOk;
  EXPECT_EQ(NameText(name), NameText(chosen ? stored[1].name : MakeName("SIN CAMBIO")));
  EXPECT_EQ(profile, chosen ? stored[1].profile : SymptomProfile());
  EXPECT_EQ(app.HelpContext(), hc::kNamePageTyped);
  // No step may remain: a list that closed before the scripted end key would leave some unread.
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// F1 and Alt-X close the list as Esc does, but their command goes back to the caller, who has to
// act on it.
INSTANTIATE_TEST_SUITE_P(Keys, ListEnds,
                         ::testing::Values(EndCase{key::kEnter, cmd::kOk}, EndCase{key::kEsc, cmd::kNone},
                                           EndCase{key::kF1, cmd::kStart}, EndCase{key::kAltX, cmd::kQuit}));

TEST(DossierList, ShowsNameDateAndTheSelectionInItsColours) {
  ListsHarness h;
  std::vector<ProfileRecord> stored = Records({"ANA", "BETO"});
  // The stamp must be set before PutDossiers is given the records.
  stored[0].stamp = PackDosDateTime(At(2004, 3, 5, 9, 7));
  h.PutDossiers(stored);
  h.Then([&] {
    EXPECT_NE(h.Row(0).find("-=- Dossiers memorises -=-"), std::string::npos);
    // The line is 36 columns: 20 for the name filled out with dots, then date and time. Day and
    // hour are padded with a blank, not a zero, while the minutes keep theirs.
    EXPECT_EQ(ListLine(h, 0), "ANA.................  5/03/04  9:07 ");
    EXPECT_EQ(ListLine(h, 1).substr(0, 21), "BETO................ ");
    EXPECT_EQ(ListLine(h, 2), std::string(36, ' '));
    // Column 35 is the last of the line, so the highlight covers its full width and not just the
    // name.
    EXPECT_EQ(h.terminal.Attribute(kListColumn + 35, 1), kSelectedAttribute);
    EXPECT_EQ(h.terminal.Attribute(kListColumn, 2), kNormalAttribute);
    EXPECT_EQ(h.terminal.Attribute(kListColumn, 23), kNormalAttribute);
    EXPECT_NE(h.Row(24).find("Maj-Del Suprimir"), std::string::npos);
  });
  h.terminal.Key(key::kEsc);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  ChooseDossier(h.RecordScreens(), name, profile);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// One script serves both openings: PgDn and Esc belong to the first, the probe and the last Esc to
// the second. PgDn leaves the selection at {9, 19} in a list of 30, so {1, 1} can only come from a
// fresh start.
TEST(DossierList, StartsAtTheFirstDossierEachTime) {
  ListsHarness h;
  h.PutDossiers(Records(NumberedNames(30)));
  h.terminal.Key(key::kPgDn).Key(key::kEsc);
  Selection reopened;
  h.Then([&] { reopened = Shown(h); });
  h.terminal.Key(key::kEsc);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  ChooseDossier(h.RecordScreens(), name, profile);
  ChooseDossier(h.RecordScreens(), name, profile);
  EXPECT_EQ(reopened, (Selection{1, 1}));
}

struct DeleteCase {
  const char* label;
  std::vector<std::string> stored;
  std::vector<std::uint16_t> keys;  // before Shift-Del
  // The names expected on disk, all cut to the length of the first one, so every entry must have
  // that same length.
  std::vector<std::string> left;
  std::string highlighted;          // the selection afterwards; empty: the empty list
};

class Deletion : public ::testing::TestWithParam<DeleteCase> {};

// The list closes with Esc; the dossiers left are those on disk, since the list saves when it closes.
TEST_P(Deletion, TakesTheSelectedDossierOutAndSaves) {
  const DeleteCase& c = GetParam();
  ListsHarness h;
  h.PutDossiers(Records(c.stored));
  for (std::uint16_t k : c.keys) h.terminal.Key(k);
  // Shift-Del opens the question and Enter confirms it.
  h.terminal.Key(key::kShiftDel).Key(key::kEnter);
  h.Then([&] {
    if (c.highlighted.empty()) {
      EXPECT_EQ(ListLine(h, 1).substr(7, 22), "--- Aucun dossier. ---");
      EXPECT_EQ(h.app->HelpContext(), hc::kEmptyList);
      EXPECT_EQ(h.Row(24).find("Maj-Del"), std::string::npos);
    } else {
      std::string selected;
      for (int y = 0; y < 23; ++y) {
        if (h.terminal.Attribute(kListColumn, y + 1) == kSelectedAttribute) selected = ListLine(h, y);
      }
      // Only as much as the expected name is compared, since dots and the date follow it on the
      // line.
      EXPECT_EQ(selected.substr(0, c.highlighted.size()), c.highlighted);
    }
  });
  // In the empty list Enter and Shift-Del do nothing; only Esc, F1 and Alt-X end it.
  if (c.highlighted.empty()) h.terminal.Key(key::kEnter).Key(key::kShiftDel);
  h.terminal.Key(key::kEsc);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  EXPECT_EQ(ChooseDossier(h.RecordScreens(), name, profile), cmd::kNone);
  const RecordFileImage disk = h.directory.Image(kDossierFileName);
  std::vector<std::string> left;
  // BETO is read back as "BET" next to "ANA". When nothing should be left the names are cut to
  // length 0, yet a surviving dossier still adds an empty string and makes the comparison fail.
  for (int i = 1; i <= disk.Count(); ++i) left.push_back(NameText(disk.Name(i)).substr(0, c.left.empty() ? 0 : c.left[0].size()));
  EXPECT_EQ(left, c.left);
  // The flag is cleared once the save has succeeded; after a failed save it stays set.
  EXPECT_FALSE(h.Dossiers().changed);
}

// The selection keeps its position, so the next dossier moves under it: LUIS after BETO goes. Past
// the end it steps back, from record 3 to BETO. In TwoInARow the first pair of keys removes ANA,
// and the pair the test adds removes BETO, leaving LUIS.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deletion,
    ::testing::Values(DeleteCase{"TheOnlyOne", {"ANA"}, {}, {}, ""},
                      DeleteCase{"TheLastOfSeveral", {"ANA", "BETO", "LUIS"}, {key::kDown, key::kDown}, {"ANA", "BET"}, "BETO"},
                      DeleteCase{"OneInTheMiddle", {"ANA", "BETO", "LUIS"}, {key::kDown}, {"ANA", "LUI"}, "LUIS"},
                      DeleteCase{"TwoInARow", {"ANA", "BETO", "LUIS"}, {key::kShiftDel, key::kEnter}, {"LUI"}, "LUIS"}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.label); });

struct AnswerCase {
  const char* label;
  std::uint16_t answer;
  std::vector<std::string> left;  // on disk once the list has closed
  std::string highlighted;
};

// Prints the label alone, which is enough to tell the cases apart in a report.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.label; }

class DeletionQuestion : public ::testing::TestWithParam<AnswerCase> {};

// Shift-Del cannot be taken back, so it asks first, naming the dossier as the list shows it.
TEST_P(DeletionQuestion, AsksOnceThenDeletesOnEnterAndKeepsOnEsc) {
  const AnswerCase& c = GetParam();
  ListsHarness h;
  std::vector<ProfileRecord> stored = Records({"ANA", "GARCIA LOPEZ", "LUIS"});
  stored[1].stamp = PackDosDateTime(At(2004, 3, 5, 9, 7));
  h.PutDossiers(stored);
  h.terminal.Key(key::kDown).Key(key::kShiftDel);
  h.Then([&] {
    // Over the list, centred on the desktop (columns 12 to 67 of rows 8 to 15).
    std::string box = "\n";
    // The row is cut before it is converted: in code page 850 a column is one byte, while in UTF-8
    // the frame characters take several and columns would no longer match offsets.
    for (int y = 8; y <= 15; ++y) box += Cp850ToUtf8(h.Row(y).substr(12, 56)) + "\n";
    EXPECT_EQ(box, R"(
╔═════════════════════ Attention ══════════════════════╗
║                                                      ║
║         ¿Suprimir el expediente GARCIA LOPEZ         ║
║                  del 5/03/04  9:07?                  ║
║                                                      ║
║                                                      ║
║                                                      ║
╚══════════════════════════════════════════════════════╝
)");
    EXPECT_EQ(ListLine(h, 1), "GARCIA LOPEZ........  5/03/04  9:07 ") << "the list stays behind";
    EXPECT_EQ(h.app->HelpContext(), hc::kReplaceQuestion);
  });
  h.terminal.Key(c.answer);
  h.Then([&] {
    EXPECT_FALSE(h.Shows("Suprimir el expediente"));
    // The list's own help context must return with either answer.
    EXPECT_EQ(h.app->HelpContext(), hc::kDossierList);
    std::string selected;
    for (int y = 0; y < 23; ++y) {
      if (h.terminal.Attribute(kListColumn, y + 1) == kSelectedAttribute) selected = ListLine(h, y);
    }
    EXPECT_EQ(selected.substr(0, c.highlighted.size()), c.highlighted);
  });
  h.terminal.Key(key::kEsc);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  EXPECT_EQ(ChooseDossier(h.RecordScreens(), name, profile), cmd::kNone);
  const RecordFileImage disk = h.directory.Image(kDossierFileName);
  std::vector<std::string> left;
  // Four characters include the first filling dot of a three-letter name, hence "ANA." in the
  // expected lists.
  for (int i = 1; i <= disk.Count(); ++i) left.push_back(NameText(disk.Name(i)).substr(0, 4));
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(h.terminal.BellCount(), 0);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletionQuestion,
                         ::testing::Values(AnswerCase{"EnterDeletes", key::kEnter, {"ANA.", "LUIS"}, "LUIS"},
                                           AnswerCase{"EscKeeps", key::kEsc, {"ANA.", "GARC", "LUIS"}, "GARCIA"}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.label); });

// A deletion the disk does not take must not look done: one message, its every line in view.
TEST(DossierList, ADeletionThatCannotBeSavedSaysSo) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA", "BETO"}));
  // Enter confirms the deletion and Esc closes the list. Only this closing saves, so the message
  // comes up after Esc and needs the further Enter queued below.
  h.terminal.Key(key::kShiftDel).Key(key::kEnter).Key(key::kEsc);
  h.Then([&] {
    EXPECT_TRUE(h.Shows("La suppression n'a pas ete enregistree."));
    EXPECT_TRUE(h.Shows("Le fichier Dossiers.New est protege en ecriture."));
    EXPECT_FALSE(h.Shows("-=- Dossiers memorises -=-"));  // over the list, which is gone
  });
  h.terminal.Key(key::kEnter);
  h.Start();
  // Something that cannot be erased bears the new file's name, for the superuser too.
  std::filesystem::create_directories(h.directory / "Dossiers.New/inside");
  PatientName name;
  SymptomProfile profile;
  EXPECT_EQ(ChooseDossier(h.RecordScreens(), name, profile), cmd::kNone);
  // The old file keeps both dossiers, although ANA is already gone from the list in memory.
  EXPECT_EQ(h.directory.Image(kDossierFileName).Count(), 2);
  EXPECT_TRUE(h.Dossiers().changed);  // the next save tries again
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// The letter jump leaves record 30 on the first line, where End would have given {9, 30}. With 29
// dossiers left the top has to move back together with the cursor, or the first line would lie
// past the end of the list.
TEST(DossierList, DeletingTheLastOnTheFirstLineKeepsItShown) {
  ListsHarness h;
  h.PutDossiers(Records(NumberedNames(30)));
  // "z" comes after every name: the last dossier alone on the first line.
  h.terminal.Key(0x2C7A);
  Selection jumped, deleted;
  h.Then([&] { jumped = Shown(h); });
  h.terminal.Key(key::kShiftDel).Key(key::kEnter);
  h.Then([&] { deleted = Shown(h); });
  h.terminal.Key(key::kEsc);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  ChooseDossier(h.RecordScreens(), name, profile);
  EXPECT_EQ(jumped, (Selection{30, 30}));
  EXPECT_EQ(deleted, (Selection{29, 29}));
}

// Only the leading dot of the returned name is replaced; the dots that fill it out stay, and the
// profile comes back unchanged.
TEST(DossierList, AChosenNameStartingWithADotComesBackWithADash) {
  ListsHarness h;
  h.PutDossiers(Records({".ABC", "ZOE"}));
  h.terminal.Key(key::kEnter);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  ASSERT_EQ(ChooseDossier(h.RecordScreens(), name, profile), cmd::kOk);
  EXPECT_EQ(NameText(name), "-ABC................");
  EXPECT_EQ(profile, Records({".ABC"})[0].profile);
}

struct UnavailableCase {
  bool managed;  // false: the unusable file; true: an empty one
  std::uint16_t endKey;
  CommandId result;
};

class EmptyOrUnusable : public ::testing::TestWithParam<UnavailableCase> {};

TEST_P(EmptyOrUnusable, ShowsItsTextAndEndsOnlyOnEscF1AltX) {
  const UnavailableCase& c = GetParam();
  ListsHarness h;
  // The unusable file does hold a dossier, so its text must come from the flag and not from a
  // count of zero.
  h.PutDossiers(Records(c.managed ? std::vector<std::string>{} : std::vector<std::string>{"ANA"}));
  // None of these keys may move, choose or ring. The digit at the end (0x0635) rings the bell in a
  // filled list, but here the bell count must stay 0.
  for (std::uint16_t k : {key::kEnter, key::kDown, key::kPgDn, key::kShiftDel, std::uint16_t{0x1E61}, std::uint16_t{0x0635}})
    h.terminal.Key(k);
  h.Then([&] {
    if (c.managed) {
      EXPECT_EQ(ListLine(h, 1), "       --- Aucun dossier. ---       ");
    } else {
      EXPECT_EQ(ListLine(h, 1), "    -- Function non disponible. --  ");
      EXPECT_EQ(ListLine(h, 2), "Pour l'activer, consulter la notice.");
    }
    EXPECT_EQ(ListLine(h, 0), std::string(36, ' '));
    EXPECT_EQ(h.app->HelpContext(), hc::kEmptyList);
  });
  h.terminal.Key(c.endKey);
  h.Start();
  // The flag is changed on the started application's session, before the list opens and reads it.
  if (!c.managed) h.Dossiers().managed = false;
  PatientName name = MakeName("X");
  SymptomProfile profile;
  EXPECT_EQ(ChooseDossier(h.RecordScreens(), name, profile), c.result);
  EXPECT_EQ(NameText(name), NameText(MakeName("X")));
  EXPECT_EQ(h.terminal.BellCount(), 0);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyOrUnusable,
                         ::testing::Values(UnavailableCase{true, key::kEsc, cmd::kNone}, UnavailableCase{true, key::kF1, cmd::kStart},
                                           UnavailableCase{false, key::kEsc, cmd::kNone}, UnavailableCase{false, key::kAltX, cmd::kQuit},
                                           UnavailableCase{false, key::kF1, cmd::kStart}));

TEST(RemedyList, NeverChangesTheFileAndKeepsItsSelection) {
  ListsHarness h;
  const std::vector<ProfileRecord> remedies = Records(NumberedNames(40));
  h.PutRemedies(remedies);
  // The file's bytes before either opening, compared at the very end to show that neither
  // Shift-Del nor a choice writes to it.
  const std::vector<std::uint8_t> before = h.directory.Bytes(kMateriaMedicaFileName);
  // First opening: down to 3, Shift-Del (nothing), leave.
  h.terminal.Key(key::kDown).Key(key::kDown).Key(key::kShiftDel);
  h.Then([&] {
    EXPECT_NE(h.Row(0).find("-=- Los remedios conocidos -=-"), std::string::npos);
    EXPECT_EQ(Shown(h), (Selection{1, 3}));
    // The 23rd line shows a record too, although moving down starts to scroll after the 22nd.
    EXPECT_EQ(NumberOn(h, 22), 23);
    EXPECT_NE(h.Row(24).find("A..Z, Indice"), std::string::npos);
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedyList);
  });
  h.terminal.Key(key::kEsc);
  // Second opening: the same selection; PgDn, then choose.
  Selection reopened;
  // This probe runs in the second opening, as the Esc before it ended the first. Unlike the
  // dossier list, this one must come back at record 3.
  h.Then([&] { reopened = Shown(h); });
  h.terminal.Key(key::kPgDn).Key(key::kEnter);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  EXPECT_EQ(ChooseRemedy(h.RecordScreens(), name, profile), cmd::kNone);
  EXPECT_EQ(ChooseRemedy(h.RecordScreens(), name, profile), cmd::kOk);
  EXPECT_EQ(reopened, (Selection{1, 3}));
  EXPECT_EQ(NameText(name), NameText(remedies[28].name));  // PgDn from Top 1 of 40: Top 19, record 29
  EXPECT_EQ(profile, remedies[28].profile);
  // The copy in memory must be whole as well: a deletion held only there would not show in the
  // file's bytes.
  EXPECT_EQ(h.GetSession().materiaMedica.image.Count(), 40);
  EXPECT_EQ(h.terminal.BellCount(), 0);
  EXPECT_EQ(h.directory.Bytes(kMateriaMedicaFileName), before);
}

// No remedies are put on disk here. The list must still open, ignore Enter and close with Esc, and
// leave no content under the file's name.
TEST(RemedyList, WithoutTheFileShowsTheEmptyList) {
  ListsHarness h;
  h.Then([&] { EXPECT_EQ(ListLine(h, 1), "       --- Aucun dossier. ---       "); });
  h.terminal.Key(key::kEnter).Key(key::kEsc);
  h.Start();
  PatientName name;
  SymptomProfile profile;
  EXPECT_EQ(ChooseRemedy(h.RecordScreens(), name, profile), cmd::kNone);
  EXPECT_FALSE(h.directory.Bytes(kMateriaMedicaFileName).size());
}

}  // namespace
}  // namespace vermol
