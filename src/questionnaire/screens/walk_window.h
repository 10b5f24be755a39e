#pragma once
// A window of the walk: commands and keys go to the subclass, each taken event is cleared.
#include <cstdint>
#include <string>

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

 protected:
  // Returns whether it took the command.
  virtual bool HandleCommand(std::uint16_t command) = 0;
  // Every key is taken: the ones the window does not use give a tone.
  virtual void HandleKey(std::uint8_t ch) = 0;
  // A click on a line makes what it shows the current one; returns whether it did (a double click
  // then does what Enter does).
  virtual bool ClickLine(const Event&) { return false; }
};

}  // namespace vermol
