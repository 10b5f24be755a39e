/*
 * Translates a symptom, sub-item or top-level item into the walk's pending targets, finding the
 * levels above or below it in the questionnaire. No window is opened or closed here; the walk's
 * loop does that from the targets.
 */
#include "questionnaire/symptom_jump.h"

namespace vermol {

SymptomJump GoToSymptom(WalkState& walk, ProfileState& profile, const Questionnaire& quest, int symptom) {
  const SymptomPlace& place = quest.Place(symptom);
  if (place.page == walk.currentPage) {
    profile.currentSymptom = static_cast<std::uint16_t>(symptom);
    walk.pendingSymptom = 0;
    return SymptomJump::kPageStays;
  }
  walk.pendingSymptom = static_cast<std::int16_t>(symptom);
  walk.pendingSubItem = place.item;
  const std::uint8_t parent = quest.Item(place.item).parent;
  // A pending top item makes the open sub-menu close, so it is set only for a different parent.
  if (parent != walk.currentTopItem) walk.pendingTopItem = parent;
  return SymptomJump::kWalkUnwinds;
}

SymptomJump GoToSymptomResult(const WalkState& walk) {
  return walk.pendingSymptom != 0 ? SymptomJump::kWalkUnwinds : SymptomJump::kPageStays;
}

void GoToSubItemPage(WalkState& walk, const Questionnaire& quest, int subItem) {
  walk.pendingSubItem = static_cast<std::uint8_t>(subItem);
  const std::uint8_t parent = quest.Item(subItem).parent;
  if (parent != walk.currentTopItem) walk.pendingTopItem = parent;
  // Without a pending symptom the loop would stop at the sub-menu instead of opening the page.
  walk.pendingSymptom = static_cast<std::int16_t>(quest.Page(quest.Item(subItem).targetPage).firstSymptom);
}

void GoToSubMenu(WalkState& walk, const Questionnaire& quest, int topItem) {
  // Set even when it is the open one, so that its sub-menu opens afresh.
  walk.pendingTopItem = static_cast<std::uint8_t>(topItem);
  walk.pendingSubItem = quest.Page(quest.Item(topItem).targetPage).firstItem;
}

// The symptom is enough: opening the main menu derives its sub-item and top item.
void ResumeAt(WalkState& walk, int symptom) { walk.pendingSymptom = static_cast<std::int16_t>(symptom); }

}  // namespace vermol
