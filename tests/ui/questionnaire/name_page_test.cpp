// The name page of the profile editor: typing the name, what the line shows and where the input
// position stands, the name's origin, and taking a stored dossier or a remedy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/pc_keyboard.h"
#include "screen_kit/commands.h"
#include "screen_picture.h"
#include "walk_fixture.h"

namespace vermol {
namespace {

using testing::KeyList;
using testing::KeysOf;
using testing::WalkHarness;
using testing::operator+;

constexpr int kNameRow = 21;     // row 20 of the name page, one below the header line
constexpr int kNameColumn = 15;  // (80 - 50) / 2
constexpr int kNameWidth = 50;

// Cuts by screen column, so a row must hold one char per cell. The 50 characters split into the 12
// of the label "Perfil de : ", the 20 cells of the name and 18 for the origin, blanks included: 12
// + 20 + 18 = 50. Tests that slice the result with 12 and 32 rely on this split.
std::string NameLine(const WalkHarness& h) { return h.Row(kNameRow).substr(kNameColumn, kNameWidth); }

// One key sequence pressed on a freshly opened name page, with what the page must then show. The
// label becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct TypingCase {
  std::string label;
  std::vector<std::uint16_t> keys;
  std::string line;   // the 50 characters of the name line
  // With n characters typed this is 13 + n, the first cell after them: 13 when empty, 16 for
  // "ana". A full name of 20 stays on its last cell, 32, as there is no free one behind it.
  int inputCharacter;  // 1-based within the line
  // Total for the whole sequence. A refused key adds one; a character beyond the twentieth and an
  // erase on the empty name add none.
  int tones;
  HelpContextId context;
};

class NamePageTyping : public ::testing::TestWithParam<TypingCase> {};

// The keys and the look at the screen are queued first and played by Run. The results therefore go
// into locals declared ahead of the lambda and are compared only after Run.
TEST_P(NamePageTyping, ShowsTheNameItsOriginAndTheInputPosition) {
  const TypingCase& c = GetParam();
  WalkHarness h;
  h.Keys({key::kF1});
  for (std::uint16_t k : c.keys) h.terminal.Key(k);
  std::string line;
  std::uint8_t input = 0, before = 0;
  // Starts at a count that cannot occur, so a look that never ran cannot pass for a case expecting
  // no tones.
  int tones = -1;
  HelpContextId context{};
  h.Then([&] {
    line = NameLine(h);
    // Turns the 1-based character into a screen column: character 13 is column 15 + 13 - 1 = 27.
    // The cell to its left is read as well, to show that the highlight starts at the input
    // position and does not cover the name or the label.
    input = h.terminal.Attribute(kNameColumn + c.inputCharacter - 1, kNameRow);
    before = h.terminal.Attribute(kNameColumn + c.inputCharacter - 2, kNameRow);
    // Counted here rather than after Run, so that nothing the closing steps do can enter the
    // count.
    tones = h.terminal.ToneCount();
    context = h.Context();
  });
  h.Finish();
  h.Run();
  EXPECT_EQ(line, c.line);
  EXPECT_EQ(input, 0x20) << "the input position in the highlight colour";
  EXPECT_EQ(before, 0x1F);
  EXPECT_EQ(tones, c.tones);
  EXPECT_EQ(context, c.context);
}

// With nothing typed the origin already reads as the same name, since the current patient has none
// yet.
const std::string kEmptyLine = "Perfil de : ....................    (Nombre igual)";

// RefusedCharacters expects 3 tones: one each for '*', '.' and F5, while 'a' stays and puts the
// input position on 14. TwentyFirstIgnored types 21 letters; the "u" is dropped without a tone.
// Left erases just as Backspace does, so "abc" followed by both leaves "A".
INSTANTIATE_TEST_SUITE_P(
    Keys, NamePageTyping,
    ::testing::Values(
        TypingCase{"Nothing", {}, kEmptyLine, 13, 0, hc::kNamePageEmpty},
        TypingCase{"EnterWithoutName", {key::kEnter}, kEmptyLine, 13, 1, hc::kNamePageEmpty},
        TypingCase{"LeadingBlank", KeysOf(" "), kEmptyLine, 13, 1, hc::kNamePageEmpty},
        TypingCase{"BackspaceOnEmpty", {key::kBackspace}, kEmptyLine, 13, 0, hc::kNamePageEmpty},
        TypingCase{"Ana", KeysOf("ana"), "Perfil de : ANA.................    (Nuevo nombre)", 16, 0,
                   hc::kNamePageTyped},
        TypingCase{"InnerBlankAndSigns", KeysOf("a b#$-_09"), "Perfil de : A B#$-_09...........    (Nuevo nombre)",
                   22, 0, hc::kNamePageTyped},
        TypingCase{"TwentyFirstIgnored", KeysOf("abcdefghijklmnopqrstu"),
                   "Perfil de : ABCDEFGHIJKLMNOPQRST    (Nuevo nombre)", 32, 0, hc::kNamePageTyped},
        TypingCase{"RefusedCharacters", KeysOf("a*.") + KeyList{key::kF5},
                   "Perfil de : A...................    (Nuevo nombre)", 14, 3, hc::kNamePageTyped},
        TypingCase{"BackspaceAndLeftErase", KeysOf("abc") + KeyList{key::kBackspace, key::kLeft},
                   "Perfil de : A...................    (Nuevo nombre)", 14, 0, hc::kNamePageTyped},
        TypingCase{"ErasedBackToEmpty", KeysOf("a") + KeyList{key::kBackspace}, kEmptyLine, 13, 0,
                   hc::kNamePageEmpty}),
    [](const auto& info) { return info.param.label; });

// The opening page of the questionnaire with the name line below its text; the header still
// names the current patient, none yet.
TEST(NamePage, ShowsTheOpeningTextAndTheTypedName) {
  // Compares the screen from row 0 down, which also pins the place NameLine cuts from: the name
  // line is on row 21, and the frame character and 14 blanks before it put its label on column 15.
  WalkHarness h;
  h.Keys({key::kF1});
  h.Type("ana");
  h.Then([&] {
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"(
S.E.Vermol.   Perfil de : ..................         Viernes  5 Marzo 2004  9 07
╔════════════════════════ P Apertura del cuestionario ═════════════════════════╗
║  Texto de la apertura, linea 1                                               ║
║  Texto de la apertura, linea 2                                               ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║              Perfil de : ANA.................    (Nuevo nombre)              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F2 MMH │  F3 Dossier │  F4 Historia │ Nombre del patiente │
)"));
  });
  h.Finish();
  h.Run();
}

TEST(NamePage, InputPositionShowsInMonochromeToo) {
  WalkHarness h;
  // Has to be set before Run, as the program's parameters decide on the monochrome attributes when
  // it starts.
  h.parameterCount = 1;
  h.Keys({key::kF1});
  h.Type("ana");
  std::uint8_t input = 0, name = 0;
  h.Then([&] {
    // "ANA" fills columns 27 to 29, so column 30 is the input position and column 29 the last
    // letter typed.
    input = h.terminal.Attribute(kNameColumn + 15, kNameRow);
    name = h.terminal.Attribute(kNameColumn + 14, kNameRow);
  });
  h.Finish();
  h.Run();
  EXPECT_EQ(input, 0x70);
  EXPECT_EQ(name, 0x07);
}

// A name typed and walked once: the name page then shows it as the current patient's.
TEST(NamePage, SwitchesBetweenSameAndNewNameAndANewNameClearsTheProfile) {
  WalkHarness h;
  h.Keys({key::kF1});
  h.Type("ana");
  h.Keys({key::kEnter, key::kEnter, key::kEnter});  // main menu, sub-menu, symptom page 7
  h.Type("5");
  h.Keys({key::kEsc, key::kEsc, key::kEsc});  // back to the name page; the case is stored ...
  h.Keys({key::kEsc, key::kEnter});           // ... unless the name box is declined and the case abandoned
  std::vector<std::string> lines;
  // Queues a look instead of taking one: each call adds the name line as it stands at that point
  // of the script, so the order of the calls is the order in lines.
  const auto look = [&] { h.Then([&] { lines.push_back(NameLine(h)); }); };
  look();
  h.Type("x");
  look();
  // Erasing the "x" must bring back "Nombre igual": the origin follows from comparing the text
  // with the current name, not from whether a key was pressed.
  h.Keys({key::kBackspace});
  look();
  std::int8_t kept = 0;
  h.Keys({key::kEnter});
  // Symptom 1 is the one graded 5 above, the first on page 7.
  h.Then([&] { kept = h.Profile().current[1]; });
  h.Keys({key::kEsc});
  h.Type("x");
  h.Keys({key::kEnter});
  std::int8_t cleared = 0;
  char clearedText = 0;
  PatientName name{};
  h.Then([&] {
    cleared = h.Profile().current[1];
    clearedText = h.Profile().TextAt(1);
    name = h.Profile().name;
  });
  h.Finish();
  h.Run();
  // Stops the test here if a look is missing, since the lines below index all three.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Perfil de : ANA.................    (Nombre igual)");
  EXPECT_EQ(lines[1], "Perfil de : ANAX................    (Nuevo nombre)");
  EXPECT_EQ(lines[2], "Perfil de : ANA.................    (Nombre igual)");
  EXPECT_EQ(kept, 5) << "Enter on the same name keeps the profile";
  EXPECT_EQ(cleared, kUnanswered) << "Enter on a new name clears the profile";
  EXPECT_EQ(clearedText, '-');
  // The profile keeps the name filled up to 20 characters with dots: "ANAX" and 16 of them.
  EXPECT_EQ(testing::NameText(name), "ANAX................");
}

TEST(NamePage, APendingPatientReopensItsSymptomPageWithoutAKey) {
  WalkHarness h;
  ProfileRecord pending;
  pending.name = MakeName("PENDIENTE");
  // Two neighbouring symptoms with different grades: reading the row above by mistake would give
  // '4' instead of '6'.
  pending.profile[36] = 4;
  pending.profile[37] = 6;
  h.PutDossiers({}, pending, 37);
  testing::WalkPlace place;
  std::string title, header;
  std::uint8_t current = 0, other = 0;
  char grade = 0;
  // First step of the script, with no key before it: the page must already be open when the
  // program first waits for input.
  h.Then([&] {
    place = testing::PlaceOf(h);
    title = h.Row(2);
    header = h.Row(0);
    // Symptom 37 is the second symptom of page 15: window row 3, screen row 2 + 3.
    grade = h.Row(5)[74];
    current = h.terminal.Attribute(74, 5);
    other = h.terminal.Attribute(74, 4);
  });
  // The name box asks where to store the case: declined, and the graded case abandoned.
  h.Keys({key::kAltX, key::kEsc, key::kEnter, key::kAltX});
  h.Run();
  // Nothing left over means that the walk took all four closing keys and did not end early.
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  // The fields are context, page, main menu item, sub-menu item and symptom, so the levels above
  // the page must be those of symptom 37 too.
  EXPECT_EQ(place, (testing::WalkPlace{hc::kSymptomPage, 15, 2, 13, 37}));
  EXPECT_NE(title.find("Pagina 15"), std::string::npos) << title;
  EXPECT_NE(header.find("Perfil de : PENDIENTE"), std::string::npos) << header;
  EXPECT_EQ(grade, '6');
  EXPECT_EQ(current, 0x20);
  EXPECT_EQ(other, 0x1F);
}

// A place the questionnaire does not have (a record made with a longer one) is not followed: the
// pending patient comes back on the main menu.
TEST(NamePage, APendingPlaceBeyondTheQuestionnaireOpensTheMainMenu) {
  WalkHarness h;
  ProfileRecord pending;
  pending.name = MakeName("PENDIENTE");
  // One past the last symptom, the smallest place that must not be followed.
  h.PutDossiers({}, pending, testing::kFixtureSymptoms + 1);
  testing::WalkPlace place;
  h.Then([&] { place = testing::PlaceOf(h); });
  // No symptom is graded here, so declining the name box is enough; the Enter that abandons a
  // graded case is not needed.
  h.Keys({key::kAltX, key::kEsc, key::kAltX});
  h.Run();
  EXPECT_EQ(place, (testing::WalkPlace{hc::kMainMenu, kMainMenuPage, 1, 0, 0}));
  // The unusable place must also be forgotten, not just passed over.
  EXPECT_EQ(h.GetSession().walk.pendingSymptom, 0);
}

struct TakeCase {
  std::string label;
  // Opens the list, and later selects the record image that the result is compared with.
  std::uint16_t listKey;
  // The last 18 characters of the name line. The shorter text has a blank in front so that both
  // end on the same column.
  std::string suffix;
};

class TakeFromList : public ::testing::TestWithParam<TakeCase> {};

// The chosen record only changes the name page; Enter takes its profile and opens the case
// summary over the main menu.
TEST_P(TakeFromList, ShowsItsOriginThenTheSummaryOverTheMainMenu) {
  const TakeCase& c = GetParam();
  WalkHarness h;
  h.PutDossiers(testing::Records({"ALVAREZ", "BENITEZ"}));
  // The list opens on its first record, so Down and Enter take the second, which is number 2 in
  // the 1-based image: BENITEZ for the dossiers.
  h.Keys({key::kF1, c.listKey, key::kDown, key::kEnter});
  std::string line;
  std::int8_t gradeBeforeEnter = 0;
  h.Then([&] {
    line = NameLine(h);
    // Read between the two Enters: the first closed the list and changed the name line, and the
    // grades must still be untouched.
    gradeBeforeEnter = h.Profile().current[1];
  });
  h.Keys({key::kEnter});
  bool summary = false;
  int page = 0;
  PatientName name{};
  SymptomProfile profile;
  h.Then([&] {
    summary = h.Shows("-=- Resumen del caso -=-");
    page = h.Walk().currentPage;
    name = h.Profile().name;
    profile = h.Profile().current;
  });
  // Closes the summary first, so that the closing steps start from the main menu.
  h.Keys({key::kEsc});
  h.Finish();
  h.Run();
  const RecordFileImage& image = c.listKey == key::kF3 ? h.GetSession().dossiers.image : h.GetSession().materiaMedica.image;
  // Blanks after a stored name show as the dots of a typed one.
  const PatientName chosen = image.Name(2);
  const PatientName shown = MakeName(std::string(chosen.data(), static_cast<std::size_t>(EffectiveNameLength(chosen))));
  // Offset 12 skips the label and 20 is the width of the name; the origin follows from offset 32.
  EXPECT_EQ(testing::NameText(shown), line.substr(12, 20));
  EXPECT_EQ(line.substr(32), c.suffix);
  EXPECT_EQ(gradeBeforeEnter, kUnanswered) << "the profile is replaced only by Enter";
  EXPECT_TRUE(summary);
  EXPECT_EQ(page, kMainMenuPage);
  EXPECT_EQ(name, shown);
  EXPECT_EQ(profile, image.Profile(2));
}

INSTANTIATE_TEST_SUITE_P(Lists, TakeFromList,
                         ::testing::Values(TakeCase{"Dossier", key::kF3, " (llamada dossier)"},
                                           TakeCase{"Remedy", key::kF2, "(llamada dela MMH)"}),
                         [](const auto& info) { return info.param.label; });

struct LeaveListCase {
  std::string label;
  std::uint16_t key;
  HelpContextId context;  // after the list closed
};

class LeaveList : public ::testing::TestWithParam<LeaveListCase> {};

// Types a name before opening the list. After Esc the context for a typed name shows that "ana"
// survived; an emptied line would give the one for an empty name.
TEST_P(LeaveList, EscKeepsTheNamePageAndAltXClosesTheEditor) {
  WalkHarness h;
  h.PutDossiers(testing::Records({"ALVAREZ"}));
  h.Keys({key::kF1});
  h.Type("ana");
  h.Keys({key::kF3, GetParam().key});
  HelpContextId context{};
  std::string header;
  h.Then([&] {
    context = h.Context();
    header = h.Row(0);
  });
  h.Finish();
  h.Run();
  EXPECT_EQ(context, GetParam().context);
  // Makes the header check work both ways: after Esc the label must be there, after Alt-X it must
  // be gone, as the main screen's header has no patient.
  const bool namePage = context == hc::kNamePageTyped;
  EXPECT_EQ(header.find("Perfil de :") != std::string::npos, namePage) << header;
}

INSTANTIATE_TEST_SUITE_P(Keys, LeaveList,
                         ::testing::Values(LeaveListCase{"Esc", key::kEsc, hc::kNamePageTyped},
                                           LeaveListCase{"AltX", key::kAltX, hc::kMainScreen}),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace vermol
