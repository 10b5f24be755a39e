#pragma once
// Sets the application's help context for a screen's lifetime and gives the previous one back
// afterwards; the header line and the status line follow at once both times.
#include <cstdint>

namespace vermol {

std::uint16_t CurrentHelpContext();
// Makes the context current: header line and status line redrawn for it.
void ShowHelpContext(std::uint16_t context);

class HelpContextScope {
 public:
  explicit HelpContextScope(std::uint16_t context);
  ~HelpContextScope();
  HelpContextScope(const HelpContextScope&) = delete;
  HelpContextScope& operator=(const HelpContextScope&) = delete;

 private:
  std::uint16_t previous_;
};

}  // namespace vermol
