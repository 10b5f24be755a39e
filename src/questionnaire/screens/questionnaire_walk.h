#pragma once
// The three levels of the questionnaire walk, each a loop around its window inside the editor.
// A jump elsewhere sets the walk's pending targets and closes windows up to where the branches
// meet; each loop then reopens the next level towards the target.
#include <cstdint>

#include "questionnaire/screens/consultation.h"

namespace vermol {

class ProfileEditor;

// After Enter on the name page; 0 after Esc, else the command that closed it (1 or 101). The
// profile is brought up to date and the case stored on the way out.
std::uint16_t WalkMainMenu(Consultation& consultation, ProfileEditor& editor);
// Enter on the main menu: the sub-menu of the selected top-level item.
std::uint16_t WalkSubMenu(Consultation& consultation, ProfileEditor& editor);
// Enter on a sub-menu: the symptom page of the selected sub-item.
std::uint16_t WalkSymptomPage(Consultation& consultation, ProfileEditor& editor);

// Whether a letter opens the index from a walk window.
inline bool IsIndexLetter(std::uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

}  // namespace vermol
