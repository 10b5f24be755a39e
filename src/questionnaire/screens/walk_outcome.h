#pragma once
// What a run of a walk window ends with, read by the walk's one loop (walk_navigator.cpp).
#include <cstdint>

#include "questionnaire/symptom_jump.h"
#include "questionnaire/walk_state.h"
#include "screen_kit/commands.h"

namespace vermol {

enum class WalkOutcome {
  kStay,    // the window goes on: nothing happened, or a jump made a symptom of its page current
  kEnter,   // Enter on a menu: the selected item's level opens over it
  kBack,    // Esc: the level closes and the one below goes on
  kUnwind,  // the pending targets lead elsewhere: levels close to where their path meets the walk's
  kLeave,   // F1: every level closes, the name page goes on
  kQuit,    // Alt-X: the walk and the editor close
};

// A symptom chosen in the index or the question list: shown on the open page, or reached by unwinding.
inline WalkOutcome OutcomeOfJump(SymptomJump jump) {
  return jump == SymptomJump::kPageStays ? WalkOutcome::kStay : WalkOutcome::kUnwind;
}

// Alt-X and F1 end the windows over the walk as they end the walk's own.
inline WalkOutcome OutcomeOfEnding(CommandId command) {
  if (command == cmd::kQuit) return WalkOutcome::kQuit;
  return command == cmd::kStart ? WalkOutcome::kLeave : WalkOutcome::kStay;
}

// The command the result windows over the walk ended with (Esc in the summary: the walk window
// goes on); a symptom chosen among them has already set the walk's targets.
inline WalkOutcome OutcomeOfResults(CommandId command, const WalkState& walk) {
  if (command == cmd::kGoToSymptom) return OutcomeOfJump(GoToSymptomResult(walk));
  return OutcomeOfEnding(command);
}

}  // namespace vermol
