#pragma once
// A walk window ends with 10 when a jump keeps the symptom page open, 11 when the walk unwinds
// towards the jump's target. It lives with the question list, the lowest screen that jumps (the
// index is the other).
#include <cstdint>

#include "questionnaire/symptom_jump.h"
#include "screen_kit/commands.h"

namespace vermol {

inline std::uint16_t JumpCommand(SymptomJump jump) {
  return jump == SymptomJump::kPageStays ? cmd::kOk : cmd::kCancel;
}

}  // namespace vermol
