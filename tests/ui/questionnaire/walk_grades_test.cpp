// Typing grades on a symptom page: what ProfileText and the grade column show, the wrap from the
// last symptom to the first, a page longer than its window, and the case stored when the walk ends.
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
using testing::operator+;

constexpr int kFirstViewRow = 3;  // screen row of a symptom page's first text row
const KeyList kToPage8{key::kEnter, key::kDown, key::kEnter};  // symptoms 22 and 23
// Alt-X ends the walk, Esc declines storing the changed case, Alt-X ends the program; a case
// with grades asks once more, and Enter abandons it.
const KeyList kLeaveUnstored{key::kAltX, key::kEsc, key::kAltX};
const KeyList kLeaveAbandoned{key::kAltX, key::kEsc, key::kEnter, key::kAltX};

struct GradeCase {
  std::string label;
  KeyList keys;  // on page 8, symptom 22 current
  std::string grades;  // ProfileText at 22 and 23
  int current;
  int tones;
};

class Grades : public ::testing::TestWithParam<GradeCase> {};

TEST_P(Grades, GoIntoTheProfileTextAndTheColumn) {
  const GradeCase& c = GetParam();
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys(kToPage8 + c.keys);
  std::string text, column;
  int current = 0, tones = -1;
  std::uint8_t currentColour = 0;
  h.Then([&] {
    text = {h.Profile().TextAt(22), h.Profile().TextAt(23)};
    column = {h.Row(kFirstViewRow + 1)[74], h.Row(kFirstViewRow + 2)[74]};
    current = h.Profile().currentSymptom;
    currentColour = h.terminal.Attribute(74, kFirstViewRow + 1 + (current - 22));
    tones = h.terminal.ToneCount();
  });
  h.Keys(c.grades.find_first_not_of('-') == std::string::npos ? kLeaveUnstored : kLeaveAbandoned);
  h.Run();
  EXPECT_EQ(text, c.grades);
  EXPECT_EQ(column, c.grades);
  EXPECT_EQ(current, c.current);
  EXPECT_EQ(currentColour, 0x20);
  EXPECT_EQ(tones, c.tones);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Grades,
    ::testing::Values(GradeCase{"OneGradeMovesOn", KeysOf("7"), "7-", 23, 0},
                      GradeCase{"LastSymptomWrapsToFirst", KeysOf("78"), "78", 22, 0},
                      GradeCase{"ThirdGradeOverwritesTheFirst", KeysOf("789"), "98", 23, 0},
                      GradeCase{"ZeroAndDash", KeysOf("0-"), "0-", 22, 0},
                      GradeCase{"UnderscoreStoresDash", KeysOf("5") + KeyList{key::kUp} + KeysOf("_"), "--", 23, 0},
                      GradeCase{"OtherKeysBeep", KeysOf("*+ ") + KeyList{key::kF5, key::kLeft}, "--", 22, 5}),
    [](const auto& info) { return info.param.label; });

// The symptom page over its sub-menu: the page's text line, a symptom per row and its grade.
TEST(SymptomPage, ShowsItsSymptomsAndTheirGradesOverTheSubMenu) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys(kToPage8);
  h.Type("7");
  h.Then([&] {
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"(
S.E.Vermol.   Perfil de : ANA...............         Viernes  5 Marzo 2004  9 07
┌───────────────────────────────── P Parte 1 ──────────────────────────────────┐
╔═════════════════════════════════ P Pagina 8 ═════════════════════════════════╗
║  Grados de 0 a 9                                                             ║
║S  Sintoma 22                                                          = 7    ║
║S  Sintoma 23                                                          = -    ║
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
╚══════════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F1 Principio │  Esc Retorno │ A..Z Indice │ ↑↓ Elegir │ ? Re
)"));
  });
  h.Keys(kLeaveAbandoned);
  h.Run();
}

TEST(SymptomPage, LongerThanItsWindowShowsTwentyRowsAndStillGradesTheHiddenSymptoms) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys({key::kEnter, key::kEnter, key::kUp});  // symptom 21, below the window's last row
  int hiddenCurrent = 0;
  h.Then([&] {
    hiddenCurrent = h.Profile().currentSymptom;
    // The text line and symptoms 1 to 19 fill the window; 20 and 21 stay below it.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 20, R"(
║S  Sintoma 17                                                          = -    ║
║S  Sintoma 18                                                          = -    ║
║S  Sintoma 19                                                          = -    ║
╚══════════════════════════════════════════════════════════════════════════════╝
)"));
  });
  h.Type("4");
  char grade = 0;
  int current = 0;
  h.Then([&] {
    grade = h.Profile().TextAt(21);
    current = h.Profile().currentSymptom;
  });
  h.Keys(kLeaveAbandoned);
  h.Run();
  EXPECT_EQ(hiddenCurrent, 21);
  EXPECT_EQ(grade, '4');
  EXPECT_EQ(current, 1);
}

// F1 closes the symptom page, the sub-menu and the main menu; on the way the profile is brought
// up to date and stored under the name the name box is given.
TEST(SymptomPage, F1StoresTheCaseOnTheWayOut) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys({key::kEnter, key::kEnter});
  h.Type("5");
  h.Keys({key::kF1});
  bool asked = false;
  h.Then([&] { asked = h.Shows("Ranger ce dossier"); });
  h.Keys({key::kEnter});  // the name box offers the patient's name
  HelpContextId context{};
  std::int8_t grade = 0;
  h.Then([&] {
    context = h.Context();
    grade = h.Profile().current[1];
    // The name page looks as before the walk: the status line says what became of the case.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 24, R"(
 Expediente ANA guardado
)"));
  });
  h.Keys({key::kLeft});  // the next key takes the word away, and acts as ever (erases a letter)
  h.Then([&] {
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 24, R"(
 Alt-X Abandonar │  F2 MMH │  F3 Dossier │  F4 Historia │ Nombre del patiente │
)"));
    EXPECT_TRUE(h.Shows("Perfil de : AN.................."));
  });
  h.Finish();
  h.Run();
  EXPECT_TRUE(asked);
  EXPECT_EQ(context, hc::kNamePageTyped);
  EXPECT_EQ(grade, 5) << "the profile is brought up to date";
  const RecordFileImage onDisk = h.directory.Image(kDossierFileName);
  ASSERT_EQ(onDisk.Count(), 1);
  EXPECT_EQ(testing::NameText(onDisk.Name(1)), "ANA.................");
  EXPECT_EQ(onDisk.Profile(1)[1], 5);
  EXPECT_EQ(onDisk.Profile(1)[2], kUnanswered);
}

// The idle save during a symptom page keeps that page as the place to reopen at the next start.
TEST(SymptomPage, IdleSaveRemembersTheSymptomUnderTheCursor) {
  WalkHarness h;
  h.OpenMainMenu();
  h.Keys({key::kEnter, key::kDown, key::kEnter, key::kDown});  // page 8, symptom 23
  h.Type("3");  // symptom 23 graded, back on 22
  h.Keys({key::kDown});
  h.terminal.Add(ScriptStep::Timeout(180));
  h.terminal.Add(ScriptStep::Timeout(1));
  h.terminal.Add(ScriptStep::Terminate());
  EXPECT_THROW(h.Run(), TerminationRequested);
  const RecordFileImage onDisk = h.directory.Image(kDossierFileName);
  EXPECT_EQ(testing::NameText(onDisk.Name(0)), "ANA.................");
  EXPECT_EQ(onDisk.Stamp(0), 23);
  EXPECT_EQ(onDisk.Profile(0)[23], 3);
}

}  // namespace
}  // namespace vermol
