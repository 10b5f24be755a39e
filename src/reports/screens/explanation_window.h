#pragma once
// The window that says why a remedy of the probable remedies stands where it does, opened by the
// digit of its place (0 for the tenth). Its text scrolls; F9 prints it.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/ranking.h"
#include "platform/views/group.h"
#include "platform/views/view.h"
#include "reports/screens/case_results.h"

namespace vermol {

// Lines of text from a top line that the arrows and the page keys move.
class ScrollingTextView : public View {
 public:
  ScrollingTextView(const Rect& bounds, std::vector<std::string> lines);
  void Draw() override;
  // Down, Up, PgDn, PgUp, Home or End; returns whether the command was one of them.
  bool Scroll(std::uint16_t command);
  int Top() const { return top_; }

 private:
  std::vector<std::string> lines_;
  int top_ = 0;
};

// The remedy at `place` (1 to 10) of the ranking of the case's profile. Returns 0 after Esc, else
// the command that closed it.
std::uint16_t OpenExplanation(CaseResults& results, Group& editor, const Ranking& ranking, int place);

}  // namespace vermol
