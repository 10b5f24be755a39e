#pragma once
// One level of the walk on top: its help context and page for the scope's lifetime, and those it
// found given back afterwards.
#include <cstdint>

#include "platform/views/commands.h"
#include "questionnaire/walk_state.h"
#include "screen_kit/help_context_scope.h"

namespace vermol {

class WalkLevel {
 public:
  WalkLevel(ScreenHost& host, WalkState& walk, HelpContextId context, int page)
      : context_(host, context), walk_(walk), savedPage_(walk.currentPage) {
    walk.currentPage = static_cast<std::uint8_t>(page);
  }
  ~WalkLevel() { walk_.currentPage = savedPage_; }
  WalkLevel(const WalkLevel&) = delete;
  WalkLevel& operator=(const WalkLevel&) = delete;

 private:
  HelpContextScope context_;
  WalkState& walk_;
  std::uint8_t savedPage_;
};

}  // namespace vermol
