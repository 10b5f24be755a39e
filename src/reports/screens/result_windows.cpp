#include "reports/screens/result_windows.h"

#include "analysis/analyse_profile.h"
#include "reports/case_summary.h"
#include "reports/screens/print_report.h"
#include "reports/screens/report_page_view.h"
#include "shell/application_frame.h"
#include "shell/commands.h"
#include "shell/help_context_scope.h"
#include "shell/session.h"
#include "shell/standard_window.h"

namespace vermol {

namespace {

bool EndsResultWindow(std::uint16_t command) {
  return command == cmd::kQuit || command == cmd::kCancel || command == cmd::kStart;
}

// A result window over one report page; the windows differ in place, title and what they add.
class ResultWindow : public StandardWindow {
 public:
  ResultWindow(const Rect& bounds, std::string title, const Rect& pageBounds, int page)
      : StandardWindow(bounds, std::move(title)), pageView_(pageBounds, CurrentSession().reports, page) {
    Insert(&pageView_);
  }

  // Runs the window until Alt-X, Esc or F1; Esc gives 0, so the window below stays open.
  std::uint16_t Run(Group& owner) {
    std::uint16_t result;
    do {
      result = ExecuteModal(*this, owner);
    } while (!EndsResultWindow(result));
    return result == cmd::kCancel ? 0 : result;
  }

 protected:
  // Ends the window on Alt-X, Esc and F1; returns whether it took the event.
  bool TakeEndingCommand(Event& event) {
    if (event.kind != kEvCommand || !EndsResultWindow(event.command)) return false;
    EndModal(event.command);
    event.Clear();
    return true;
  }

 private:
  ReportPageView pageView_;
};

class CaseSummaryWindow : public ResultWindow {
 public:
  explicit CaseSummaryWindow(Group& editor)
      : ResultWindow(Rect(0, 0, 75, 23), "-=- Resumen del caso -=-", Rect(1, 1, 74, 22), 1), editor_(editor) {}

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(event)) return;
    // Before the analysis has run (nothing graded above 0) the remedies cannot be reached.
    if (TheApplication->HelpContext() != hc::kSummaryAnalysed) return;
    if (event.kind == kEvCommand && event.command == cmd::kOk) {
      event.Clear();
      EndModal(OpenProbableRemedies(editor_));
    } else if (event.kind == kEvKeyDown) {
      const bool question = event.CharCode() == '?';
      event.Clear();
      if (question) {
        EndModal(OpenProbableRemedies(editor_));
      } else {
        Beep();
      }
    }
  }

 private:
  Group& editor_;
};

class RemediesWindow : public ResultWindow {
 public:
  RemediesWindow()
      : ResultWindow(Rect(5, 0, 80, 23), "-=- Remedios probables -=-", Rect(2, 1, 74, 22), 2) {}

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(event)) return;
    if (event.kind == kEvCommand && event.command == cmd::kPrint) {
      event.Clear();
      PrintReport();
    }
  }
};

}  // namespace

std::uint16_t OpenCaseSummary(Group& editor) {
  HelpContextScope restore;
  Session& session = CurrentSession();
  TheApplication->SetHelpContext(hc::kSummaryNoAnalysis);
  const int answered = BuildCaseSummary(session.profile, session.questionnaire, session.reports);
  CaseSummaryWindow window(editor);
  editor.Insert(&window);
  if (answered > 0) {
    AnnounceHelpContext(hc::kAnalysing);
    AnalyseProfile(session.profile.current, session.factors, session.materiaMedica, session.reports);
    window.DrawView();
    AnnounceHelpContext(hc::kSummaryAnalysed);
  }
  return window.Run(editor);
}

std::uint16_t OpenProbableRemedies(Group& editor) {
  HelpContextScope restore;
  Session& session = CurrentSession();
  TheApplication->SetHelpContext(hc::kRemedies);
  RemediesWindow window;
  editor.Insert(&window);
  SaveCurrentPatient(session.dossiers, session.profile, session.files);
  return window.Run(editor);
}

}  // namespace vermol
