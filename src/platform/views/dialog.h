#pragma once
// A window in the dialog colours that ends itself on the answer commands.
#include "platform/views/commands.h"
#include "platform/views/window.h"

namespace vermol {

// The answer commands, kOk to kNo.
namespace dialog_command = view_command;

class Dialog : public Window {
 public:
  // Dialog colours, a shadow, no frame controls, window number 0.
  Dialog(const Rect& bounds, std::string title);

  Palette GetPalette() const override;
  // After the subviews: Esc posts command 11; Tab / Shift-Tab move the focus among the
  // selectable subviews; a command 10, 11, 12 or 13 ends the dialog (when modal) with it.
  // (Enter is pressed by the focused button itself.)
  void HandleEvent(Event& event) override;
};

}  // namespace vermol
