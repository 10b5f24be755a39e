/*
 * Draws questionnaire lines row by row, row r showing line firstLine_ + r, and asks HighlightedRow
 * once per draw which row stands out.
 */
#include "questionnaire/screens/quest_lines_view.h"

#include <string>

#include "platform/views/application_palette.h"

namespace vermol {

QuestLinesView::QuestLinesView(const Rect& bounds, const Questionnaire& quest, int firstLine, int lastLine)
    : View(bounds), quest_(quest), firstLine_(firstLine), lastLine_(lastLine) {}

void QuestLinesView::Draw() {
  const int width = Size().x;
  const int highlighted = HighlightedRow();
  for (int r = 0; r < Size().y; ++r) {
    const int line = firstLine_ + r;
    std::string text = line <= lastLine_ ? quest_.Line(line).text : std::string();
    text.resize(static_cast<std::size_t>(width), ' ');
    WriteText(0, r, text, GetColor(r == highlighted ? window_color::kHighlight : window_color::kText));
  }
}

}  // namespace vermol
