/*
 * Adds the answer keys and commands to a window. Esc doesn't end the dialog itself: it posts the
 * cancel command, which comes back as an event of its own and ends the dialog if it is modal.
 */
#include "platform/views/dialog.h"

namespace vermol {

Dialog::Dialog(const Rect& bounds, std::string title) : Window(bounds, std::move(title), 0) {}

Palette Dialog::GetPalette() const {
  // Entries 1-32 map to the application's 32-63.
  static constexpr char kDialog[] =
      "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
      "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
  return {kDialog, 32};
}

void Dialog::HandleEvent(Event& event) {
  // Subviews go first; an event they cleared is kEvNothing and matches neither branch below.
  Window::HandleEvent(event);
  if (event.kind == kEvKeyDown) {
    switch (event.keyCode) {
      case key::kEsc:
        PutEvent(Event::Command(dialog_command::kCancel));
        event.Clear();
        break;
      case key::kTab:
      case key::kShiftTab:
        FocusNext(event.keyCode == key::kShiftTab);
        event.Clear();
        break;
      default:
        break;
    }
  } else if (event.kind == kEvCommand && event.command >= dialog_command::kOk &&
             event.command <= dialog_command::kNo && GetState(state::kModal)) {
    // A dialog that isn't modal leaves the command uncleared for others to take.
    EndModal(event.command);
    event.Clear();
  }
}

}  // namespace vermol
