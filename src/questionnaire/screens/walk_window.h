#pragma once
// A window of the walk: commands and keys go to the subclass, each taken event is cleared. A run
// ends with a WalkOutcome, which the walk's loop reads.
#include <cstdint>
#include <string>

#include "questionnaire/screens/walk_outcome.h"
#include "screen_kit/standard_window.h"

namespace vermol {

class WalkWindow : public StandardWindow {
 public:
  WalkWindow(const Rect& bounds, std::string title) : StandardWindow(bounds, std::move(title)) {}

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (event.kind == kEvCommand) {
      if (HandleCommand(event.command)) event.Clear();
    } else if (event.kind == kEvKeyDown) {
      const std::uint8_t ch = event.CharCode();
      event.Clear();
      HandleKey(ch);
    } else if (event.kind == kEvMouseDown) {
      if (ClickLine(event)) EnterOnDoubleClick(event);
      event.Clear();
    }
  }

  // What ended the last run; kStay before any.
  WalkOutcome Outcome() const { return outcome_; }

 protected:
  // Ends the run with the outcome; kStay goes on without ending it.
  void Finish(WalkOutcome outcome) {
    if (outcome == WalkOutcome::kStay) return;
    outcome_ = outcome;
    // The framework's run ends on any non-zero command; the outcome says what it was.
    EndModal(cmd::kOk);
  }
  // Returns whether it took the command.
  virtual bool HandleCommand(CommandId command) = 0;
  // Every key is taken: the ones the window does not use give a tone.
  virtual void HandleKey(std::uint8_t ch) = 0;
  // A click on a line makes what it shows the current one; returns whether it did (a double click
  // then does what Enter does).
  virtual bool ClickLine(const Event&) { return false; }

 private:
  WalkOutcome outcome_ = WalkOutcome::kStay;
};

// Whether a letter opens the index from a walk window.
inline bool IsIndexLetter(std::uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

}  // namespace vermol
