#pragma once
// A window in the dialog colours that ends itself on the answer commands.
#include "platform/views/window.h"

namespace vermol {

namespace dialog_command {
inline constexpr std::uint16_t kOk = 10;
inline constexpr std::uint16_t kCancel = 11;
inline constexpr std::uint16_t kYes = 12;
inline constexpr std::uint16_t kNo = 13;
}  // namespace dialog_command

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
