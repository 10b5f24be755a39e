#pragma once
// Takes the walk to a chosen symptom, as the alphabetical index and the question list do.
#include "questionnaire/profile.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/walk_state.h"

namespace vermol {

enum class SymptomJump {
  kPageStays,    // the symptom is on the open symptom page, and now the current one
  kWalkUnwinds,  // the pending targets lead there while the windows over the walk close
};

SymptomJump GoToSymptom(WalkState& walk, ProfileState& profile, const Questionnaire& quest, int symptom);
// The same answer again, once the windows over the walk have closed.
SymptomJump GoToSymptomResult(const WalkState& walk);

}  // namespace vermol
