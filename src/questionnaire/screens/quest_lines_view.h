#pragma once
// A view showing a run of questionnaire lines from its first row down, each padded with blanks to
// the view's width and cut at it; rows past the last line are blank. The page views of the
// questionnaire windows differ only in which row they highlight.
#include <cstdint>

#include "platform/views/view.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {

class QuestLinesView : public View {
 public:
  // firstLine and lastLine: questionnaire line numbers (the page's second and last line).
  QuestLinesView(const Rect& bounds, const Questionnaire& quest, int firstLine, int lastLine);
  void Draw() override;

 protected:
  // The row drawn in the highlight colour, -1 for none.
  virtual int HighlightedRow() const { return -1; }

 private:
  const Questionnaire& quest_;
  int firstLine_;
  int lastLine_;
};

}  // namespace vermol
