#pragma once
// A symptom as the screens beside the questionnaire name it: its questionnaire line without the
// 'S' that opens it and the grade column, cut to the room there is.
#include <string>

#include "questionnaire/questionnaire_file.h"

namespace vermol {

// Blanks at its end dropped; a symptom the questionnaire lacks gives "Sintoma N".
std::string SymptomText(const Questionnaire& quest, int symptom, std::size_t width);
// The text padded with blanks or cut to exactly `width` characters.
std::string Fitted(std::string text, std::size_t width);

}  // namespace vermol
