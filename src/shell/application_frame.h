#pragma once
// The application layer over the views: header line, desktop and status line; the event source
// with its single pending slot; the idle work (clock, status line, the two-minute save). One
// number, the help context, tells the frame which screen is active.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/system/clock.h"
#include "platform/views/program.h"
#include "shell/context_status_line.h"
#include "shell/desktop.h"
#include "shell/header_line.h"
#include "shell/idle_save.h"

namespace vermol {

class ApplicationFrame : public Program {
 public:
  // parameterCount > 0 selects the monochrome look.
  ApplicationFrame(Terminal& terminal, const Clock& clock, int parameterCount);
  ~ApplicationFrame() override;

  HeaderLine* Header() const { return header_.get(); }
  Desktop* GetDesktop() const { return desktop_.get(); }
  ContextStatusLine* GetContextStatusLine() const { return statusLine_.get(); }

  std::uint16_t HelpContext() const { return helpCtx; }
  void SetHelpContext(std::uint16_t context) { helpCtx = context; }
  // The title for contexts up to 2000, the current patient's name above; then the clock.
  void RefreshHeader(std::uint16_t helpContext);
  // Runs when two minutes pass without input, and before the program ends on the terminal's
  // request.
  std::function<void()> saveCurrentPatient;

  // The pending event if any; else, after an idle pass, a key (turned into a command by the
  // status line) or nothing when the wait reached the next second.
  void GetEvent(Event& event) override;
  void Idle() override;
  // Alt-1 to Alt-9 become the select-window broadcast; then the group, then command 1 ends.
  void HandleEvent(Event& event) override;

 private:
  void InitScreen(int parameterCount);
  int MillisecondsToNextSecond() const;

  const Clock& clock_;
  IdleSaveTimer idleSave_;
  std::unique_ptr<HeaderLine> header_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ContextStatusLine> statusLine_;
};

// The one application frame while it exists.
extern ApplicationFrame* TheApplication;

// 880 Hz for 300 ms: a key the screen does not take.
void Beep();

// Runs a view modally inside its owner (the desktop) and returns the command that ended it; the
// caller destroys the view.
std::uint16_t ExecuteModal(View& view, Group& owner);

// The number of command-line parameters: words separated by blanks or control characters.
int CountParameters(int argc, const char* const* argv);

}  // namespace vermol
