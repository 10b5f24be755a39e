// The message box and the input box on the running frame: titles, button places, focus, what
// closes them, and the name field's edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/message_box.h"
#include "screen_kit/commands.h"
#include "shell_harness.h"

namespace vermol {
namespace {

using testing::Harness;

// Screen rows of the 56 x 8 box at desktop (12, 7): rows 8 to 15; its button row is screen row 13.
constexpr int kBoxLeft = 12;
// The desktop starts on screen row 1, below the header, so desktop row 7 is screen row 8.
constexpr int kBoxTop = 8;
constexpr int kButtonRow = kBoxTop + 5;

// One message box to open: what its options and help context lead to on the screen, the keys that
// close it and the command it returns.
struct BoxCase {
  const char* name;
  std::uint16_t options;
  std::uint16_t helpContext;
  std::string title;
  std::vector<std::string> buttons;    // as shown, in order
  // The left edge of each button, counted from the box's own left edge; runs parallel to buttons,
  // so both lists need the same length.
  std::vector<int> columns;            // inside the box
  std::vector<std::uint16_t> keys;     // typed after the look
  CommandId result;
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

// MessageBox does not return until the box closes, so the checks on its look are queued as a
// script step that runs while it is open. The keys queued behind that step then close it.
TEST_P(MessageBoxTest, TitleButtonsFocusAndResult) {
  const BoxCase& c = GetParam();
  Harness h;
  MainApplication& app = h.Start();
  app.SetHelpContext(HelpContextId{c.helpContext});
  h.terminal.Add(ScriptStep::Run([&] {
    EXPECT_NE(h.Row(kBoxTop).find(c.title), std::string::npos) << h.Row(kBoxTop);
    EXPECT_NE(h.Row(kBoxTop + 2).find("Primera linea"), std::string::npos);
    const std::string text = h.Row(kBoxTop + 3);
    // The text area starts 3 columns into the box and is 51 wide. "centrada" has 8 letters, so it
    // starts at 12 + 3 + (51 - 8) / 2 = 36, the half column being dropped.
    EXPECT_EQ(text.find("centrada"), static_cast<std::size_t>(kBoxLeft + 3 + (51 - 8) / 2)) << text;
    const std::string row = h.Row(kButtonRow);
    std::vector<std::uint8_t> faces;
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      const auto at = row.find(c.buttons[i]);
      ASSERT_NE(at, std::string::npos) << c.buttons[i];
      const int left = kBoxLeft + c.columns[i];
      // A button takes 10 columns and its caption must lie wholly inside them. With the left edge
      // at 12 + 5 = 17, "Oui" may start at 17 at the earliest and must end before 27.
      EXPECT_GE(static_cast<int>(at), left);
      EXPECT_LT(static_cast<int>(at + c.buttons[i].size()), left + 10);
      // The colour is taken one column in from the button's left edge, at the same offset for each
      // button, so that the faces can be compared.
      faces.push_back(h.terminal.Attribute(left + 1, kButtonRow));
    }
    // The first button has the focus: its face differs from the others'.
    for (std::size_t i = 1; i < faces.size(); ++i) EXPECT_NE(faces[0], faces[i]);
  }));
  for (std::uint16_t k : c.keys) h.terminal.Key(k);
  // An array cannot have zero elements, so a dummy one is wrapped in a span of length 0 to pass no
  // parameters.
  const std::int32_t none[] = {0};
  // \r starts the second line and \x03 centres it. The literal is split after \x03 because the "c"
  // that follows is a hex digit and would be read as part of the escape.
  EXPECT_EQ(MessageBox(*h.app, "Primera linea\r\x03" "centrada", std::span(none, 0), c.options), c.result);
  // No step may be left over. In the Alt-X cases this shows that the first key left the box open:
  // had it closed the box, the Enter behind it would still be waiting.
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// The high byte of the options picks the buttons and the low byte the title: 0x0801 gives ESC
// under "Erreur", 0x0F00 all four buttons under "Attention". Without buttons, Enter still answers
// kOk and Esc kCancel.
INSTANTIATE_TEST_SUITE_P(
    Options, MessageBoxTest,
    ::testing::Values(
        BoxCase{"ErrorEsc", 0x0801, 1002, "Erreur", {"ESC"}, {23}, {key::kEsc}, cmd::kCancel},
        BoxCase{"ErrorEnterPressesEsc", 0x0801, 1002, "Erreur", {"ESC"}, {23}, {key::kEnter}, cmd::kCancel},
        BoxCase{"NoButtonAltXKeeps", 0x0000, 4103, "Attention", {}, {}, {0x2D00, key::kEnter}, cmd::kOk},
        BoxCase{"NoButtonEsc", 0x0000, 4103, "Attention", {}, {}, {key::kEsc}, cmd::kCancel},
        BoxCase{"FourEnterOnOui", 0x0F00, 1002, "Attention", {"Oui", "Non", "OK", "ESC"}, {5, 17, 29, 41},
                {key::kEnter}, cmd::kYes},
        BoxCase{"FourTabToNon", 0x0F00, 1002, "Attention", {"Oui", "Non", "OK", "ESC"}, {5, 17, 29, 41},
                {key::kTab, key::kEnter}, cmd::kNo},
        BoxCase{"AltXDoesNotEnd", 0x0400, 1003, "Attention", {"OK"}, {23}, {key::kAltX, key::kEnter}, cmd::kOk}),
    [](const auto& info) { return std::string(info.param.name); });

struct SinkCase {
  const char* name;
  std::vector<std::uint16_t> keys;  // in the four-button box, the focus on "Oui"
  MessageAnswer answer;
};

// Runs the box through MessageBoxSink, which turns the closing command into a MessageAnswer.
class MessageBoxSinkTest : public ::testing::TestWithParam<SinkCase> {};

// A loader hears which button closed the box, whatever the box's own command for it.
TEST_P(MessageBoxSinkTest, AnswersWithTheButtonChosen) {
  Harness h;
  MainApplication& app = h.Start();
  app.SetHelpContext(hc::kLoading);
  for (std::uint16_t k : GetParam().keys) h.terminal.Key(k);
  MessageBoxSink sink(app);
  EXPECT_EQ(sink.Show("Pregunta", msg::kYesButton | msg::kNoButton | msg::kOkButton | msg::kCancelButton),
            GetParam().answer);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// Each Tab moves the focus one button to the right from "Oui", so two of them reach "OK". Esc
// needs no focus and answers kCancel from anywhere.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxSinkTest,
    ::testing::Values(SinkCase{"Oui", {key::kEnter}, MessageAnswer::kYes},
                      SinkCase{"Non", {key::kTab, key::kEnter}, MessageAnswer::kNo},
                      SinkCase{"OK", {key::kTab, key::kTab, key::kEnter}, MessageAnswer::kOk},
                      SinkCase{"Esc", {key::kEsc}, MessageAnswer::kCancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBox, ParametersFillTheDirectivesInOrder) {
  Harness h;
  MainApplication& app = h.Start();
  app.SetHelpContext(hc::kLoading);
  h.terminal.Add(ScriptStep::Run([&] {
    EXPECT_NE(h.Row(kBoxTop + 2).find("Anomalia 3 linea 45 (7/-2)"), std::string::npos) << h.Row(kBoxTop + 2);
  }));
  h.terminal.Key(key::kEsc);
  // The values are used up from left to right, one for each %d, and -2 must come out with its
  // sign.
  const std::int32_t params[] = {3, 45, 7, -2};
  MessageBox(app, "Anomalia %d linea %d (%d/%d)", params, 0x0801);
}

// One editing session in the input box: the name it starts with, the keys typed, and what is left
// once it closes.
struct NameCase {
  const char* name;
  std::string loaded;                 // 20 characters
  std::vector<std::uint16_t> keys;
  CommandId result;
  std::string after;                  // the name after the box
  int bells;
  // 4101 while the field is empty, 4102 once it holds a character. The box switches it itself, as
  // each case starts from kNameBoxEmpty.
  std::uint16_t lastContext;          // the help context when the box closed
};

class InputBoxTest : public ::testing::TestWithParam<NameCase> {};

// The low byte is the character and the high byte the key's scan code: 0x1E61 is 'a', 0x61, on its
// key. kEAcute has a character but no scan code.
constexpr std::uint16_t kE = 0x1265, kA = 0x1E61, kB = 0x3062, kSpace = 0x3920, kEAcute = 0x0082;

TEST_P(InputBoxTest, EditsTheNameAtItsEnd) {
  const NameCase& c = GetParam();
  Harness h;
  MainApplication& app = h.Start();
  app.SetHelpContext(hc::kNameBoxEmpty);
  for (std::uint16_t k : c.keys) h.terminal.Key(k);
  PatientName name;
  // Checked before the copy, since a longer string would run past the end of the name and a
  // shorter one leave part of it unset.
  ASSERT_EQ(c.loaded.size(), 20u);
  std::copy(c.loaded.begin(), c.loaded.end(), name.begin());
  EXPECT_EQ(InputBox(app, "Guardar", "sous le nom :", name), c.result);
  EXPECT_EQ(std::string(name.begin(), name.end()), c.after);
  EXPECT_EQ(h.terminal.BellCount(), c.bells);
  EXPECT_EQ(static_cast<std::uint16_t>(app.HelpContext()), c.lastContext);
}

// The empty name: dots fill each of the 20 places that holds no character.
const std::string kDots(20, '.');

// Keys work at the end of the name. In LeadingBlankBeeps the first blank rings and is dropped,
// then A, blank and B are stored, giving "A B" and one bell. After Esc the caller's name is as it
// was loaded, even when the field had been erased, as EraseAllFallsBackTo4101 shows.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, InputBoxTest,
    ::testing::Values(
        NameCase{"TrailingBlanksBecomeDots", "AB CD               ", {key::kEnter}, cmd::kOk, "AB CD...............", 0, 4102},
        NameCase{"EmptyEnterBeepsEscCloses", kDots, {key::kEnter, key::kEsc}, cmd::kCancel, kDots, 1, 4101},
        NameCase{"LeadingBlankBeeps", kDots, {kSpace, kA, kSpace, kB, key::kEnter}, cmd::kOk, "A B.................", 1, 4102},
        NameCase{"LowerCaseStoredUpper", kDots, {kA, key::kEnter}, cmd::kOk, "A...................", 0, 4102},
        NameCase{"AccentBeeps", kDots, {kE, kEAcute, key::kEnter}, cmd::kOk, "E...................", 1, 4102},
        NameCase{"TwentyFirstIgnored", "ABCDEFGHIJKLMNOPQRST", {kA, key::kEnter}, cmd::kOk, "ABCDEFGHIJKLMNOPQRST", 0, 4102},
        NameCase{"EraseOnEmptyDoesNothing", kDots, {key::kBackspace, key::kLeft, kA, key::kEnter}, cmd::kOk,
                 "A...................", 0, 4102},
        NameCase{"BackspaceAndLeftErase", "ABC.................", {key::kBackspace, key::kLeft, key::kEnter}, cmd::kOk,
                 "A...................", 0, 4102},
        NameCase{"EraseAllFallsBackTo4101", "AB..................", {key::kBackspace, key::kBackspace, key::kEnter, key::kEsc},
                 cmd::kCancel, "AB..................", 1, 4101},
        NameCase{"EscKeepsTheName", "XY..................", {kA, kB, key::kEsc}, cmd::kCancel, "XY..................", 0, 4102},
        NameCase{"FunctionKeyBeeps", "XY..................", {key::kF1, key::kRight, key::kEnter}, cmd::kOk,
                 "XY..................", 2, 4102}),
    [](const auto& info) { return std::string(info.param.name); });

// The Enter hint is on the status line only while the name has a character: it is absent at first,
// appears after the letter and goes again with the backspace.
TEST(InputBox, StatusLineFollowsTheName) {
  Harness h;
  MainApplication& app = h.Start();
  app.SetHelpContext(hc::kNameBoxEmpty);
  h.terminal.Add(ScriptStep::Run([&] { EXPECT_EQ(h.Trimmed(24), " Esc NO  \xB3 Nombre del paciente"); }));
  h.terminal.Key(kA);
  h.terminal.Add(ScriptStep::Run([&] {
    EXPECT_EQ(h.Trimmed(24), " Esc NO  \xB3 Nombre del paciente \xB3 \x11\xD9 Envio");
    // The box sits at desktop (19, 9), screen row 10; the field (row 2, columns 17 to 38) shows
    // its text after a one-column margin.
    EXPECT_EQ(h.Row(12).substr(19 + 17 + 1, 20), "A...................");
    // The caret stands just after the typed letter: box column 19, field column 17, one column of
    // margin and one letter make 38.
    EXPECT_EQ(h.terminal.Caret(), (Point{19 + 17 + 2, 12}));
  }));
  h.terminal.Key(key::kBackspace);
  h.terminal.Add(ScriptStep::Run([&] { EXPECT_EQ(h.Trimmed(24), " Esc NO  \xB3 Nombre del paciente"); }));
  h.terminal.Key(key::kEsc);
  PatientName name = EmptyName();
  // The steps above are only queued; they run inside this call, which the final Esc ends.
  EXPECT_EQ(InputBox(app, "Guardar", "sous le nom :", name), cmd::kCancel);
}

}  // namespace
}  // namespace vermol
