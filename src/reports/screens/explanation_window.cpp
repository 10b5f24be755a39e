#include "reports/screens/explanation_window.h"

#include <algorithm>

#include "analysis/remedy_explanation.h"
#include "platform/views/application_palette.h"
#include "reports/explanation_text.h"
#include "reports/screens/print_report.h"
#include "reports/screens/result_window.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "screen_kit/standard_window.h"

namespace vermol {

ScrollingTextView::ScrollingTextView(const Rect& bounds, std::vector<std::string> lines)
    : View(bounds), lines_(std::move(lines)) {}

void ScrollingTextView::Draw() {
  const std::uint8_t attr = GetColor(window_color::kText);
  for (int y = 0; y < Size().y; ++y) {
    FillRow(y, ' ', attr);
    const std::size_t line = static_cast<std::size_t>(top_ + y);
    if (line < lines_.size()) WriteText(0, y, lines_[line], attr);
  }
}

bool ScrollingTextView::Scroll(std::uint16_t command) {
  const int rows = Size().y;
  const int lastTop = std::max(0, static_cast<int>(lines_.size()) - rows);
  switch (command) {
    case cmd::kNextLine: top_ = std::min(top_ + 1, lastTop); break;
    case cmd::kPrevLine: top_ = std::max(top_ - 1, 0); break;
    case cmd::kNextPage: top_ = std::min(top_ + rows - 1, lastTop); break;
    case cmd::kPrevPage: top_ = std::max(top_ - (rows - 1), 0); break;
    case cmd::kFirstLine: top_ = 0; break;
    case cmd::kLastLine: top_ = lastTop; break;
    default: return false;
  }
  DrawView();
  return true;
}

namespace {

// Over the probable remedies, where their own text stood.
class ExplanationWindow : public StandardWindow {
 public:
  ExplanationWindow(const CaseResults& results, std::string title, std::vector<std::string> lines)
      : StandardWindow(Rect(5, 0, 80, 23), title), results_(results), title_(std::move(title)), lines_(lines),
        text_(Rect(2, 1, 74, 22), std::move(lines)) {
    Insert(&text_);
  }

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(*this, event) || event.kind != kEvCommand) return;
    if (event.command == cmd::kPrint) {
      event.Clear();
      PrintText(results_, title_, lines_);
    } else if (text_.Scroll(event.command)) {
      event.Clear();
    }
  }

 private:
  const CaseResults& results_;
  std::string title_;
  std::vector<std::string> lines_;  // as printed
  ScrollingTextView text_;
};

}  // namespace

std::uint16_t OpenExplanation(CaseResults& results, Group& editor, const Ranking& ranking, int place) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(hc::kExplanation);
  const int remedy = ranking.ranked[static_cast<std::size_t>(place - 1)].remedy;
  const RecordFileImage& image = results.materiaMedica.image;
  const ExplainedRemedy explained = RemedyInRanking(ranking, remedy, image.Name(remedy));
  const RemedyExplanation explanation =
      ExplainRemedy(results.profile.current, image.Profile(remedy), results.questionnaire.SymptomCount());
  ExplanationWindow window(results, ExplanationTitle(explained),
                           ExplanationLines(explanation, explained, results.questionnaire));
  editor.Insert(&window);
  return RunResultWindow(window, editor);
}

}  // namespace vermol
