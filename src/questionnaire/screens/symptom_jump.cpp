/*
 * Takes a symptom number and the current session, and either makes the symptom current on the open
 * page or sets the walk's pending targets.
 */
#include "questionnaire/screens/symptom_jump.h"

#include "dialogs/commands.h"
#include "shell/session.h"

namespace vermol {

std::uint16_t GoToSymptom(int symptom) {
  Session& session = CurrentSession();
  WalkState& walk = session.walk;
  const Questionnaire& quest = session.questionnaire;
  const SymptomPlace& place = quest.Place(symptom);
  if (place.page == walk.currentPage) {
    session.profile.currentSymptom = static_cast<std::uint16_t>(symptom);
    walk.pendingSymptom = 0;
    return cmd::kOk;
  }
  walk.pendingSymptom = static_cast<std::int16_t>(symptom);
  walk.pendingSubItem = place.item;
  const std::uint8_t parent = quest.Item(place.item).parent;
  // Left alone when the parent is already open, so that its sub-menu need not close for a move
  // within it.
  if (parent != walk.currentTopItem) walk.pendingTopItem = parent;
  return cmd::kCancel;
}

std::uint16_t GoToSymptomResult() { return CurrentSession().walk.pendingSymptom != 0 ? cmd::kCancel : cmd::kOk; }

}  // namespace vermol
