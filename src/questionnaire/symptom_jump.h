#pragma once
// Where the walk is asked to go: the pending targets of WalkState are set here only, and consumed
// only by the walk's loop (questionnaire/screens/walk_navigator.cpp), which opens the levels
// towards them.
#include "questionnaire/profile.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/walk_state.h"

namespace vermol {

enum class SymptomJump {
  kPageStays,    // the symptom is on the open symptom page, and now the current one
  kWalkUnwinds,  // the pending targets lead there while the windows over the walk close
};

// A symptom chosen in the alphabetical index or the question list.
SymptomJump GoToSymptom(WalkState& walk, ProfileState& profile, const Questionnaire& quest, int symptom);
// The same answer again, once the windows over the walk have closed.
SymptomJump GoToSymptomResult(const WalkState& walk);
// PgDn and PgUp on a symptom page: the first symptom of that sub-item's page.
void GoToSubItemPage(WalkState& walk, const Questionnaire& quest, int subItem);
// PgDn and PgUp on a sub-menu: that top-level item's sub-menu at its first sub-item.
void GoToSubMenu(WalkState& walk, const Questionnaire& quest, int topItem);
// A case taken up again where it was left (0: at the main menu).
void ResumeAt(WalkState& walk, int symptom);

}  // namespace vermol
