// A dialog with buttons run modally on a headless program: focus moves, hot keys, Enter, Esc.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/terminal/headless_terminal.h"
#include "platform/views/button.h"
#include "platform/views/dialog.h"
#include "platform/views/input_line.h"
#include "platform/views/label.h"
#include "platform/views/program.h"
#include "platform/views/static_text.h"
#include "platform/views/status_line.h"

namespace vermol {
namespace {

// Keys are queued as steps on a headless terminal first and the dialog is run afterwards, because
// ExecView comes back only when a command ends the dialog or an exception leaves it. The modal
// loop takes the steps as its input, and the tests then compare the returned command, the screen
// in mid-run or the exception. Box sets up the shared program, desktop and dialog; the other tests
// build their own to watch GetEvent or the order in which views see a key. A script meant to
// return must end with a key that closes the dialog.
struct AnswerCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  CommandId command;
};

class DialogAnswer : public ::testing::TestWithParam<AnswerCase> {};

// Four buttons "~O~ui" 12, "~N~on" 13, "O~K~" 10, "ESC" 11 in a 56 x 8 dialog on a desktop,
// the focus on the first; the status line binds only Alt-X to command 1.
struct Box {
  // The order of these members matters: the terminal takes the clock's address and the program
  // takes the terminal.
  FakeClock clock;
  HeadlessTerminal terminal{&clock};
  Program program{terminal};
  Group desktop{Rect(0, 1, 80, 24)};
  StatusLine statusLine{Rect(0, 24, 80, 25), {{HelpContextId{0}, HelpContextId{0xFFFF}, {{"Alt-X Salir", key::kAltX, view_command::kQuit}}}}};
  Dialog dialog{Rect(12, 7, 68, 15), "Confirmer"};
  // The leading \x03 centres the text: 8 letters in 51 columns leave 21 blanks before and 22
  // after.
  StaticText text{Rect(3, 2, 54, 6), "\x03" "Pregunta"};
  // The dialog gets raw pointers, so each button has its own allocation and keeps its address when
  // the vector grows.
  std::vector<std::unique_ptr<Button>> buttons;

  Box() {
    program.Insert(&desktop);
    program.Insert(&statusLine);
    program.SetStatusLine(&statusLine);
    statusLine.Update();
    dialog.SetShadow(false);
    dialog.Insert(&text);
    const char* titles[] = {"~O~ui", "~N~on", "O~K~", "ESC"};
    const CommandId commands[] = {view_command::kYes, view_command::kNo, view_command::kOk, view_command::kCancel};
    for (int i = 0; i < 4; ++i) {
      buttons.push_back(std::make_unique<Button>(Rect(5 + 12 * i, 5, 15 + 12 * i, 7), titles[i], commands[i]));
      dialog.Insert(buttons.back().get());
    }
    // Inserting a button makes it the current view, so without this the last one, ESC, would start
    // with the focus and the Tab cases would count from the wrong place.
    buttons.front()->Select();
  }
};

TEST_P(DialogAnswer, EndsWithTheCommandOfTheAnswer) {
  const AnswerCase& c = GetParam();
  Box box;
  for (std::uint16_t k : c.keys) box.terminal.Key(k);
  EXPECT_EQ(box.desktop.ExecView(&box.dialog), c.command) << c.name;
  // A dialog that ended too early would leave steps behind, even if its command happened to be
  // right.
  EXPECT_EQ(box.terminal.StepsLeft(), 0u) << c.name;
}

// Raw codes hold the scan code in the high byte and the character in the low one: 0x316E is the N
// key with 'n', while 0x1800 has character 0 and is Alt-O. Four Tabs pass buttons 2, 3 and 4 and
// come back to 1.
const AnswerCase kAnswers[] = {
    {"Enter presses the focused button", {key::kEnter}, view_command::kYes},
    {"Space presses it too", {0x3920}, view_command::kYes},
    {"Tab moves to the next button", {key::kTab, key::kEnter}, view_command::kNo},
    {"Tab wraps around", {key::kTab, key::kTab, key::kTab, key::kTab, key::kEnter}, view_command::kYes},
    {"Shift-Tab goes back, wrapping", {key::kShiftTab, key::kEnter}, view_command::kCancel},
    {"hot key letter", {0x316E}, view_command::kNo},
    {"hot key upper case", {0x254B}, view_command::kOk},
    {"hot key with Alt", {0x1800}, view_command::kYes},
    {"Esc gives cancel", {key::kEsc}, view_command::kCancel},
    {"other keys are ignored", {key::kF10, 0x1E61, key::kEsc}, view_command::kCancel},
    {"command 1 does not end the dialog", {key::kAltX, key::kTab, key::kEnter}, view_command::kNo},
};

INSTANTIATE_TEST_SUITE_P(Keys, DialogAnswer, ::testing::ValuesIn(kAnswers));

TEST(DialogScreen, ShowsTitleTextAndButtonsWithTheHotLetterHighlighted) {
  Box box;
  // The checks run as a step of the script because the dialog is on the screen only while ExecView
  // runs.
  box.terminal.Add(ScriptStep::Run([&] {
    // The desktop starts on row 1, so the dialog's rows are 8 to 15 of the screen.
    const std::string top = box.terminal.Line(8);
    EXPECT_EQ(top.substr(12, 56), "\xC9" + std::string(21, '\xCD') + " Confirmer " + std::string(22, '\xCD') + "\xBB");
    EXPECT_EQ(box.terminal.Line(10).substr(15, 51), std::string(21, ' ') + "Pregunta" + std::string(22, ' '));
    // Row 8 + 5 and column 12 + 5 give the first button's corner. Its face takes 9 of the 10
    // columns and the shadow the last, which puts the hot letter at column 20.
    EXPECT_EQ(box.terminal.Line(13).substr(17, 10), "   Oui   \xDC");
    EXPECT_EQ(box.terminal.Attribute(20, 13), 0x1E);  // the hot letter O, focused button
    EXPECT_EQ(box.terminal.Attribute(21, 13), 0x20);  // the focused button's face
    // The second button starts at column 29, so 33 is the 'o' of Non, past its hot letter.
    EXPECT_EQ(box.terminal.Attribute(33, 13), 0x1F);  // a button without the focus
    EXPECT_EQ(box.terminal.Line(24).substr(0, 13), " Alt-X Salir ");
  }));
  box.terminal.Key(key::kEsc);
  EXPECT_EQ(box.desktop.ExecView(&box.dialog), view_command::kCancel);
}

TEST(DialogScript, ARunDryScriptThrowsInsteadOfWaiting) {
  Box box;
  box.terminal.Key(key::kTab);
  EXPECT_THROW(box.desktop.ExecView(&box.dialog), ScriptExhausted);
}

TEST(DialogScript, TerminateEndsTheLoopsWithAnException) {
  Box box;
  box.terminal.Add(ScriptStep::Terminate());
  EXPECT_THROW(box.desktop.ExecView(&box.dialog), TerminationRequested);
}

class CountingProgram : public Program {
 public:
  using Program::Program;
  void Idle() override {
    ++idles;
    Program::Idle();
  }
  int idles = 0;
};

TEST(DialogScript, ATimeoutStepMovesTheFakeClockAndRunsIdle) {
  FakeClock clock(DateTime{2004, 1, 5, 1, 9, 7, 58, 0});
  HeadlessTerminal terminal(&clock);
  CountingProgram program(terminal);
  terminal.Add({ScriptStep::Timeout(3), ScriptStep::Key(key::kEsc)});
  Event event;
  // The timeout comes back as an empty event after one Idle, and 9:07:58 plus 3 seconds carries
  // into the next minute, 9:08:01.
  program.GetEvent(event);
  EXPECT_EQ(event.kind, kEvNothing);
  EXPECT_EQ(program.idles, 1);
  EXPECT_EQ(clock.Now().minute, 8);
  EXPECT_EQ(clock.Now().second, 1);
  program.GetEvent(event);
  EXPECT_EQ(event.keyCode, key::kEsc);
}

TEST(DialogScript, OnlyTheLastPutEventIsDelivered) {
  HeadlessTerminal terminal;
  Program program(terminal);
  program.PutEvent(Event::Command(view_command::kYes));
  program.PutEvent(Event::Command(view_command::kNo));
  terminal.Key(key::kEsc);
  Event event;
  program.GetEvent(event);
  EXPECT_EQ(event.command, view_command::kNo);
  // The first command is gone, not queued behind the second: the next event is already the key.
  program.GetEvent(event);
  EXPECT_EQ(event.keyCode, key::kEsc);
}

// A label that looks at every key before the field does, as the name label must.
class WatchingLabel : public Label {
 public:
  WatchingLabel(const Rect& r, InputLine* field) : Label(r, "~N~ombre", field), field_(field) {
    options |= option::kPreProcess;
  }
  // The event is recorded but neither cleared nor passed to Label, so the field still receives the
  // key.
  void HandleEvent(Event& event) override {
    if (event.kind == kEvKeyDown) seen.push_back(field_->data);
    if (event.kind == kEvBroadcast && event.command == broadcast::kReceivedFocus &&
        event.info == field_->FocusHandle()) {
      focusPositions.push_back(field_->curPos);
    }
  }
  std::vector<std::string> seen;
  std::vector<int> focusPositions;

 private:
  InputLine* field_;
};

TEST(DialogPreProcess, APreProcessLabelSeesKeysBeforeTheFocusedField) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Dialog dialog(Rect(0, 0, 41, 5), "Nombre");
  InputLine field(Rect(17, 2, 39, 3), 20);
  field.SetData("XY");
  // Starts away from 0, so the recorded 0 can only come from opening the dialog.
  field.curPos = 2;
  WatchingLabel label(Rect(2, 2, 16, 3), &field);
  dialog.Insert(&field);
  dialog.Insert(&label);
  terminal.Keys("ab").Key(key::kEsc);
  EXPECT_EQ(program.ExecView(&dialog), view_command::kCancel);
  // Opening selected the whole text (position 0) before the focus was announced; typing
  // over the selection replaced it.
  EXPECT_EQ(label.focusPositions, std::vector<int>{0});
  // Three keys give four entries: the field takes a and b, so each is seen once, while Esc, which
  // it leaves alone, is seen twice.
  EXPECT_EQ(label.seen, (std::vector<std::string>{"XY", "a", "ab", "ab"}));
  EXPECT_EQ(field.data, "ab");
}

TEST(DialogPreProcess, ALabelsAltHotKeyFocusesItsField) {
  HeadlessTerminal terminal;
  Program program(terminal);
  Dialog dialog(Rect(0, 0, 41, 6), "D");
  InputLine field(Rect(17, 2, 39, 3), 20);
  Label label(Rect(2, 2, 16, 3), "~N~ombre", &field);
  Button button(Rect(2, 3, 12, 5), "O~K~", view_command::kOk);
  dialog.Insert(&field);
  dialog.Insert(&label);
  dialog.Insert(&button);
  EXPECT_EQ(dialog.Current(), &button);
  // The focus is checked between the two keys, while the dialog is still open.
  terminal.Key(0x3100).Add(ScriptStep::Run([&] { EXPECT_EQ(dialog.Current(), &field); })).Key(key::kEsc);
  EXPECT_EQ(program.ExecView(&dialog), view_command::kCancel);
}

}  // namespace
}  // namespace vermol
