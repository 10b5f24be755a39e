/*
 * Opens a scrolling text on why one ranked remedy got its place, built from the case's current
 * profile and the remedy's own profile in the materia medica. The help context is switched for as
 * long as the window runs and returns with the scope, and the closing command goes back to the
 * caller.
 */
#include "reports/screens/explanation_window.h"

#include "analysis/remedy_explanation.h"
#include "reports/explanation_text.h"
#include "reports/screens/print_report.h"
#include "reports/screens/result_window.h"
#include "reports/screens/text_window.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"

namespace vermol {

CommandId OpenExplanation(CaseResults& results, Group& editor, const Ranking& ranking, int place) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(hc::kExplanation);
  // Places count from 1 and the array from 0, so place 10 reads element 9; the caller must pass a
  // place that the ranking has filled.
  const int remedy = ranking.ranked[static_cast<std::size_t>(place - 1)].remedy;
  const RecordFileImage& image = results.materiaMedica.image;
  const ExplainedRemedy explained = RemedyInRanking(ranking, remedy, image.Name(remedy));
  const RemedyExplanation explanation =
      ExplainRemedy(results.profile.current, image.Profile(remedy), results.questionnaire.SymptomCount());
  // Over the probable remedies, where their own text stood.
  ScrollingTextWindow window(Rect(5, 0, 80, 23), Rect(2, 1, 74, 22), ExplanationTitle(explained),
                             ExplanationLines(explanation, explained, results.questionnaire),
                             [&results](std::string_view title, const std::vector<std::string>& lines) {
                               PrintText(results, title, lines);
                             });
  editor.Insert(&window);
  return RunResultWindow(window, editor);
}

}  // namespace vermol
