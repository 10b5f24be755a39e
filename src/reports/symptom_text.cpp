/*
 * Gives a symptom's wording from its questionnaire line, and fits texts to a column's width.
 */
#include "reports/symptom_text.h"

namespace vermol {

std::string SymptomText(const Questionnaire& quest, int symptom, std::size_t width) {
  const int line = quest.SymptomLine(symptom);
  if (line == 0) return "Sintoma " + std::to_string(symptom);
  // Column 1 holds the line's 'S', column 72 the '='.
  std::string text = quest.Line(line).text.substr(0, kSymptomEqualsColumn - 1);
  // The search starts at 1 to pass over the 'S'. A line with nothing but blanks after it gives an
  // empty text, not the "Sintoma N" fallback.
  const std::size_t first = text.find_first_not_of(' ', 1);
  text = first == std::string::npos ? std::string() : text.substr(first);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() > width) text.resize(width);
  return text;
}

std::string Fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace vermol
