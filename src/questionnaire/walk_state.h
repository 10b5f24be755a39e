#pragma once
// Where the questionnaire walk stands: the page on top, the selection of each menu level and the
// targets a jump is still to reach (set in symptom_jump.cpp, followed by the walk's loop), and the
// place the alphabetical index keeps between openings.
// The symptom under the cursor is the profile's currentSymptom.
#include <cstdint>

namespace vermol {

inline constexpr int kNamePage = 1;      // the opening page, above the name
inline constexpr int kMainMenuPage = 2;  // the four top-level items

struct WalkState {
  std::uint8_t currentPage = 0;     // 1 name page, 2 main menu, 3-6 a sub-menu, 7 and up a symptom page
  std::uint8_t currentTopItem = 0;  // 0 makes the main menu close
  std::uint8_t currentSubItem = 0;  // 0 when no sub-menu is open
  std::uint8_t pendingTopItem = 0;  // targets of a jump, 0 when none
  std::uint8_t pendingSubItem = 0;
  std::int16_t pendingSymptom = 0;
  std::int16_t indexTop = 1;      // the index line on the list's first row
  std::int16_t indexCurrent = 1;  // the index line under the cursor
};

}  // namespace vermol
