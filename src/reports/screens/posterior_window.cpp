/*
 * Computes the probabilities of the remedies for the current case and shows prepared lines about
 * them in a window. The two entry points are separate: CaseProbabilities gives the numbers, and
 * OpenPosterior displays text that the caller has already made from them.
 */
#include "reports/screens/posterior_window.h"

#include "analysis/analyse_profile.h"
#include "analysis/posterior.h"
#include "analysis/question_ranking.h"
#include "platform/views/application_palette.h"
#include "reports/posterior_text.h"
#include "reports/screens/result_window.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "screen_kit/standard_window.h"

namespace vermol {

namespace {

class LinesView : public View {
 public:
  LinesView(const Rect& bounds, std::vector<std::string> lines) : View(bounds), lines_(std::move(lines)) {}
  void Draw() override {
    const std::uint8_t attr = GetColor(window_color::kText);
    // Goes over the rows of the view, not the lines: missing lines leave blank rows, and lines
    // beyond the 21 rows are not shown, as this view does not scroll.
    for (int y = 0; y < Size().y; ++y) {
      FillRow(y, ' ', attr);
      if (static_cast<std::size_t>(y) < lines_.size()) WriteText(0, y, lines_[static_cast<std::size_t>(y)], attr);
    }
  }

 private:
  std::vector<std::string> lines_;
};

class PosteriorWindow : public StandardWindow {
 public:
  PosteriorWindow(std::vector<std::string> lines)
      : StandardWindow(Rect(5, 0, 80, 23), std::string(kPosteriorTitle)), view_(Rect(2, 1, 74, 22), std::move(lines)) {
    Insert(&view_);
  }
  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    TakeEndingCommand(*this, event);
  }

 private:
  LinesView view_;
};

}  // namespace

std::vector<double> CaseProbabilities(const CaseResults& results) {
  if (FindAnalysisObstacle(results.factors, results.materiaMedica)) return {};
  const std::vector<SymptomProfile> pictures = RemedyPictures(results.factors, results.materiaMedica);
  // Indexed by symptom number from 1, hence the extra element; element 0 and the numbers past the
  // questionnaire's count stay 0. The loop is held to kMaxSymptoms too, so a longer questionnaire
  // cannot write past the end.
  std::vector<int> pages(kMaxSymptoms + 1, 0);
  for (int s = 1; s <= results.questionnaire.SymptomCount() && s <= kMaxSymptoms; ++s)
    pages[static_cast<std::size_t>(s)] = results.questionnaire.Place(s).page;
  return PosteriorTables(pictures, pages).Probabilities(results.profile.current);
}

CommandId OpenPosterior(CaseResults& results, Group& editor, std::vector<std::string> lines) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(hc::kProbabilities);
  PosteriorWindow window(std::move(lines));
  editor.Insert(&window);
  return RunResultWindow(window, editor);
}

}  // namespace vermol
