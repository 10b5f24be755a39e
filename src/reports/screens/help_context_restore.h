#pragma once
// Gives the application's help context back, as it was when the scope began, when the scope ends.
#include <cstdint>

#include "shell/application_frame.h"

namespace vermol {

class HelpContextRestore {
 public:
  HelpContextRestore() : previous_(TheApplication->HelpContext()) {}
  ~HelpContextRestore() { TheApplication->SetHelpContext(previous_); }
  HelpContextRestore(const HelpContextRestore&) = delete;
  HelpContextRestore& operator=(const HelpContextRestore&) = delete;

 private:
  std::uint16_t previous_;
};

// Makes the context current and lets the idle work show its keys and hint at once, on the screen
// too (the work that follows may take a while before the next wait would paint).
inline void AnnounceHelpContext(std::uint16_t context) {
  TheApplication->SetHelpContext(context);
  TheApplication->Idle();
  TheApplication->Repaint();
}

}  // namespace vermol
