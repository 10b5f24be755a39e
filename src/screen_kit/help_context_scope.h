#pragma once
// Remembers the host's help context and gives it back when the scope ends.
#include <cstdint>

#include "screen_kit/screen_host.h"

namespace vermol {

class HelpContextScope {
 public:
  // Only remembers: the previous context is put back without a redraw, for the screen that
  // follows paints it anyway.
  explicit HelpContextScope(ScreenHost& host);
  // Shows the context at once, and the previous one again at the end.
  HelpContextScope(ScreenHost& host, HelpContextId context);
  ~HelpContextScope();
  HelpContextScope(const HelpContextScope&) = delete;
  HelpContextScope& operator=(const HelpContextScope&) = delete;

 private:
  ScreenHost& host_;
  HelpContextId previous_;
  bool shown_;
};

}  // namespace vermol
