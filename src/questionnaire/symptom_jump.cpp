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
  if (parent != walk.currentTopItem) walk.pendingTopItem = parent;
  return SymptomJump::kWalkUnwinds;
}

SymptomJump GoToSymptomResult(const WalkState& walk) {
  return walk.pendingSymptom != 0 ? SymptomJump::kWalkUnwinds : SymptomJump::kPageStays;
}

}  // namespace vermol
