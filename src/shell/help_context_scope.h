#pragma once
// The frame's help context as the screens use it: read, shown, and given back when a screen ends.
#include <cstdint>

namespace vermol {

std::uint16_t CurrentHelpContext();
// Makes the context current: header line and status line redrawn for it.
void ShowHelpContext(std::uint16_t context);
// Makes the context current and lets the idle work show its keys and hint at once, on the screen
// too (the work that follows may take a while before the next wait would paint).
void AnnounceHelpContext(std::uint16_t context);

// Remembers the frame's help context and gives it back when the scope ends.
class HelpContextScope {
 public:
  // Only remembers: the previous context is put back without a redraw, for the screen that
  // follows paints it anyway.
  HelpContextScope();
  // Shows the context at once, and the previous one again at the end.
  explicit HelpContextScope(std::uint16_t context);
  ~HelpContextScope();
  HelpContextScope(const HelpContextScope&) = delete;
  HelpContextScope& operator=(const HelpContextScope&) = delete;

 private:
  std::uint16_t previous_;
  bool shown_;
};

}  // namespace vermol
