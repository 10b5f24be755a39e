#pragma once
// The fixed window every screen uses: no frame controls, no shadow, its own modal loop that ends
// when a command is given to EndModal.
#include <cstdint>
#include <string>

#include "platform/views/window.h"

namespace vermol {

class StandardWindow : public Window {
 public:
  StandardWindow(const Rect& bounds, std::string title);

  CommandId EndCommand() const { return endState_; }
  // Ends the window's own loop (Execute) with the command, whether or not the window is modal;
  // 0 keeps it running.
  void EndModal(CommandId command) override;
};

}  // namespace vermol
