#pragma once
// The questionnaire walk: the main menu, a part's sub-menu, a section's symptom page, opened over
// one another in the editor and run by one loop, which also follows the pending targets of a jump.
#include "questionnaire/screens/consultation.h"
#include "questionnaire/screens/walk_outcome.h"

namespace vermol {

class ProfileEditor;

// After Enter on the name page, until Esc on the main menu (kBack), F1 (kLeave) or Alt-X (kQuit).
// The profile is brought up to date and the case stored on the way out.
WalkOutcome RunWalk(Consultation& consultation, ProfileEditor& editor);

}  // namespace vermol
