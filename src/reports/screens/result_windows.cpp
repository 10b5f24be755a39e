#include "reports/screens/result_windows.h"

#include "analysis/analyse_profile.h"
#include "dialogs/commands.h"
#include "dialogs/jump_command.h"
#include "dialogs/standard_window.h"
#include "reports/case_summary.h"
#include "reports/screens/explanation_window.h"
#include "reports/screens/print_report.h"
#include "reports/screens/question_list_window.h"
#include "reports/screens/report_page_view.h"
#include "reports/screens/result_window.h"
#include "shell/application_frame.h"
#include "shell/help_context_scope.h"
#include "shell/session.h"

namespace vermol {

namespace {

// A result window over one report page; the windows differ in place, title and what they add.
class ResultWindow : public StandardWindow {
 public:
  ResultWindow(const Rect& bounds, std::string title, const Rect& pageBounds, int page)
      : StandardWindow(bounds, std::move(title)), pageView_(pageBounds, CurrentSession().reports, page) {
    Insert(&pageView_);
  }

 private:
  ReportPageView pageView_;
};

class CaseSummaryWindow : public ResultWindow {
 public:
  explicit CaseSummaryWindow(Group& editor)
      : ResultWindow(Rect(0, 0, 75, 23), "-=- Resumen del caso -=-", Rect(1, 1, 74, 22), 1), editor_(editor) {}

  // The analysis the remedies window shows, once it has run.
  void SetAnalysis(std::optional<Analysis> analysis) { analysis_ = std::move(analysis); }

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(*this, event)) return;
    // Before the analysis has run (nothing graded above 0) the remedies cannot be reached.
    if (TheApplication->HelpContext() != hc::kSummaryAnalysed) return;
    if (event.kind == kEvCommand && event.command == cmd::kOk) {
      event.Clear();
      EndModal(OpenProbableRemedies(editor_, analysis_));
    } else if (event.kind == kEvKeyDown) {
      const bool question = event.CharCode() == '?';
      event.Clear();
      if (question) {
        EndModal(OpenProbableRemedies(editor_, analysis_));
      } else {
        Beep();
      }
    }
  }

 private:
  Group& editor_;
  std::optional<Analysis> analysis_;
};

// The place a key opens: '1' to '9', and '0' for the tenth; 0 for any other key.
int PlaceOfKey(std::uint8_t ch) {
  if (ch == '0') return 10;
  return ch >= '1' && ch <= '9' ? ch - '0' : 0;
}

class RemediesWindow : public ResultWindow {
 public:
  RemediesWindow(Group& editor, const std::optional<Analysis>& analysis)
      : ResultWindow(Rect(5, 0, 80, 23), "-=- Remedios probables -=-", Rect(2, 1, 74, 22), 2),
        editor_(editor),
        analysis_(analysis) {}

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(*this, event)) return;
    if (event.kind == kEvCommand && event.command == cmd::kPrint) {
      event.Clear();
      PrintReport();
    } else if (event.kind == kEvCommand && event.command == cmd::kQuestions) {
      event.Clear();
      // Without an analysis there is nothing to tell apart.
      if (analysis_) {
        EndModal(OpenQuestionList(editor_));
      } else {
        Beep();
      }
    } else if (event.kind == kEvKeyDown && PlaceOfKey(event.CharCode()) != 0) {
      const int place = PlaceOfKey(event.CharCode());
      event.Clear();
      if (analysis_ && place <= analysis_->ranking.rankedCount) {
        EndModal(OpenExplanation(editor_, analysis_->ranking, place));
      } else {
        Beep();
      }
    }
  }

 private:
  Group& editor_;
  const std::optional<Analysis>& analysis_;
};

}  // namespace

std::uint16_t OpenCaseSummary(Group& editor) {
  HelpContextScope restore;
  Session& session = CurrentSession();
  TheApplication->SetHelpContext(hc::kSummaryNoAnalysis);
  // The grades typed on the pages become the profile that the summary and the analysis read.
  TextToProfile(session.profile);
  const int answered = BuildCaseSummary(session.profile, session.questionnaire, session.reports);
  CaseSummaryWindow window(editor);
  editor.Insert(&window);
  if (answered > 0) {
    AnnounceHelpContext(hc::kAnalysing);
    window.SetAnalysis(AnalyseProfile(session.profile.current, session.factors, session.materiaMedica, session.reports));
    window.DrawView();
    AnnounceHelpContext(hc::kSummaryAnalysed);
  }
  const std::uint16_t result = RunResultWindow(window, editor);
  // A symptom chosen over the summary: the walk window below takes it as the index's choice.
  return result == cmd::kGoToSymptom ? JumpCommand(GoToSymptomResult(session.walk)) : result;
}

std::uint16_t OpenProbableRemedies(Group& editor, const std::optional<Analysis>& analysis) {
  HelpContextScope restore;
  Session& session = CurrentSession();
  TheApplication->SetHelpContext(hc::kRemedies);
  RemediesWindow window(editor, analysis);
  editor.Insert(&window);
  SaveCurrentPatient(session.dossiers, session.profile, session.files);
  return RunResultWindow(window, editor);
}

}  // namespace vermol
