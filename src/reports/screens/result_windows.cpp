#include "reports/screens/result_windows.h"

#include "analysis/analyse_profile.h"
#include "platform/terminal/cp850_literal.h"
#include "platform/views/application_palette.h"
#include "reports/case_summary.h"
#include "reports/posterior_text.h"
#include "reports/repertorisation_text.h"
#include "reports/result_listing.h"
#include "reports/screens/explanation_window.h"
#include "reports/screens/history_window.h"
#include "reports/screens/posterior_window.h"
#include "reports/screens/print_report.h"
#include "reports/screens/question_list_window.h"
#include "reports/screens/repertorisation_window.h"
#include "reports/screens/report_page_view.h"
#include "reports/screens/result_window.h"
#include "reports/screens/visit_ranking.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "screen_kit/standard_window.h"

namespace vermol {

namespace {

// A result window over one report page; the windows differ in place, title and what they add.
class ResultWindow : public StandardWindow {
 public:
  // The place (1 to 10) of the remedy on the report line a click points at, 0 for none. The
  // listing's lines are counted, not read for their label: a remedy tied with the one above it
  // shows no place of its own ("     NAME").
  int ClickedPlace(const Event& event) const {
    const int row = pageView_.ClickedRow(event);
    if (row < 0 || row >= ReportPages::kLines) return 0;
    int place = 0;
    for (int r = 0; r <= row; ++r) {
      // A remedy's line is the one line kind that ends its uncertainty in "%)".
      if (results_.reports.line(pageView_.Page(), r + 1).find("%)") == std::string::npos) continue;
      ++place;
      if (r == row) return place <= 10 ? place : 0;
    }
    return 0;
  }

  ResultWindow(CaseResults& results, Group& editor, const Rect& bounds, std::string title, const Rect& pageBounds,
               int page)
      : StandardWindow(bounds, std::move(title)), results_(results), editor_(editor),
        pageView_(pageBounds, results.reports, page) {
    Insert(&pageView_);
  }

 protected:
  CaseResults& results_;
  Group& editor_;

 private:
  ReportPageView pageView_;
};

class CaseSummaryWindow : public ResultWindow {
 public:
  CaseSummaryWindow(CaseResults& results, Group& editor)
      : ResultWindow(results, editor, Rect(0, 0, 75, 23), "-=- Resumen del caso -=-", Rect(1, 1, 74, 22), 1) {}

  // The analysis the remedies window shows, once it has run.
  void SetAnalysis(std::optional<Analysis> analysis) { analysis_ = std::move(analysis); }

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(*this, event)) return;
    // Before the analysis has run (nothing graded above 0) the remedies cannot be reached.
    if (results_.host.HelpContext() != hc::kSummaryAnalysed) return;
    if (event.kind == kEvCommand && event.command == cmd::kOk) {
      event.Clear();
      EndModal(OpenProbableRemedies(results_, editor_, analysis_));
    } else if (event.kind == kEvKeyDown) {
      const bool question = event.CharCode() == '?';
      event.Clear();
      if (question) {
        EndModal(OpenProbableRemedies(results_, editor_, analysis_));
      } else {
        results_.host.Beep();
      }
    }
  }

 private:
  std::optional<Analysis> analysis_;
};

// A line in the window's bottom border, under the listing, drawn as the title is in the top one.
class NoticeLine : public View {
 public:
  explicit NoticeLine(std::string text)
      : View(Rect(2, 22, 2 + static_cast<int>(text.size()) + 2, 23)), text_(" " + std::move(text) + " ") {}
  bool Empty() const { return text_.size() == 2; }
  void Draw() override { WriteText(0, 0, text_, GetColor(window_color::kFrameActive)); }

 private:
  std::string text_;
};

// The place a key opens: '1' to '9', and '0' for the tenth; 0 for any other key.
int PlaceOfKey(std::uint8_t ch) {
  if (ch == '0') return 10;
  return ch >= '1' && ch <= '9' ? ch - '0' : 0;
}

// What the probable remedies add under their listing, one line each, when something calls for it.
std::vector<std::string> RemedyNotices(const CaseResults& results, const std::optional<Analysis>& analysis) {
  std::vector<std::string> notices;
  if (!analysis) return notices;
  const RemedyNameOf nameOf = [&](int remedy) { return results.materiaMedica.image.Name(remedy); };
  if (auto notice = RepertorisationNotice(CaseRepertorisation(results, analysis->ranking), nameOf)) {
    notices.push_back(std::move(*notice));
  }
  return notices;
}

// The notices that fit the window's bottom border, one after the other.
std::string NoticeText(const std::vector<std::string>& notices) {
  std::string text;
  for (const std::string& notice : notices) {
    const std::string joined = text.empty() ? notice : text + std::string(" │ "_cp850) + notice;
    if (joined.size() <= kNoticeWidth) text = joined;
  }
  return text;
}

// The notices under the listing, after its rule: one line each, side by side.
class NoticeView : public View {
 public:
  NoticeView(const Rect& bounds, std::vector<std::string> notices) : View(bounds), notices_(std::move(notices)) {}
  void Draw() override {
    const std::uint8_t attr = GetColor(window_color::kText);
    FillRow(0, ' ', attr);
    int x = 0;
    for (const std::string& notice : notices_) {
      WriteText(x, 0, notice, attr);
      x += static_cast<int>(notice.size()) + 2;
    }
  }

 private:
  std::vector<std::string> notices_;
};

// The listing's rule line, in the window; the notices start two columns after the rule.
constexpr int kNoticeRow = 14, kNoticeColumn = 2 + 28 + 2;

class RemediesWindow : public ResultWindow {
 public:
  RemediesWindow(CaseResults& results, Group& editor, const std::optional<Analysis>& analysis,
                 std::vector<std::string> notices)
      : ResultWindow(results, editor, Rect(5, 0, 80, 23), "-=- Remedios probables -=-", Rect(2, 1, 74, 22), 2),
        analysis_(analysis), noticeView_(NoticeText(notices)),
        nameOf_([&results](int remedy) { return results.materiaMedica.image.Name(remedy); }) {
    if (!noticeView_.Empty()) Insert(&noticeView_);
    if (!analysis_) return;
    most_ = MostProbable(CaseProbabilities(results_), kRankedRemedies);
    std::vector<std::string> posteriorNotices;
    if (auto notice = PosteriorNotice(most_, analysis_->ranking, nameOf_)) posteriorNotices.push_back(std::move(*notice));
    if (posteriorNotices.empty()) return;
    noticeTexts_ = posteriorNotices;
    notices_.emplace(Rect(kNoticeColumn, kNoticeRow, 74, kNoticeRow + 1), std::move(posteriorNotices));
    Insert(&*notices_);
  }

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(*this, event)) return;
    if (event.kind == kEvCommand && event.command == cmd::kPrint) {
      event.Clear();
      PrintReport(results_, noticeTexts_, ReportGridLines());
    } else if (event.kind == kEvCommand && event.command == cmd::kQuestions) {
      event.Clear();
      // Without an analysis there is nothing to tell apart.
      if (analysis_) {
        EndModal(OpenQuestionList(results_, editor_));
      } else {
        results_.host.Beep();
      }
    } else if (event.kind == kEvCommand && event.command == cmd::kProbabilities) {
      event.Clear();
      if (analysis_ && !most_.empty()) {
        EndModal(OpenPosterior(results_, editor_, PosteriorLines(most_, analysis_->ranking, nameOf_)));
      } else {
        results_.host.Beep();
      }
    } else if (event.kind == kEvCommand && event.command == cmd::kHistory) {
      event.Clear();
      EndModal(OpenHistory(results_, editor_, results_.history, results_.profile.name));
    } else if (event.kind == kEvCommand && event.command == cmd::kRepertorisation) {
      event.Clear();
      OpenGrid();
    } else if (event.kind == kEvCommand && event.command == cmd::kRecordVisit) {
      event.Clear();
      if (results_.recordVisit) {
        results_.recordVisit(analysis_ ? VisitRanking(results_, analysis_->ranking) : std::vector<VisitRemedy>{});
      } else {
        results_.host.Beep();
      }
    } else if ((event.kind == kEvKeyDown && PlaceOfKey(event.CharCode()) != 0) || ClickedPlace(event) != 0) {
      // A click on a remedy's line chooses it as its place's key does.
      const int place = event.kind == kEvKeyDown ? PlaceOfKey(event.CharCode()) : ClickedPlace(event);
      event.Clear();
      if (analysis_ && place <= analysis_->ranking.rankedCount) {
        EndModal(OpenExplanation(results_, editor_, analysis_->ranking, place));
      } else {
        results_.host.Beep();
      }
    }
  }

 private:
  std::vector<std::string> ReportGridLines() const {
    if (!analysis_) return {};
    const RemedyNameOf nameOf = [&](int remedy) { return results_.materiaMedica.image.Name(remedy); };
    return GridReportLines(MakeGridText(CaseRepertorisation(results_, analysis_->ranking), results_.questionnaire,
                                        nameOf, kGridPrintLabelWidth));
  }

  void OpenGrid() {
    if (analysis_) {
      EndModal(OpenRepertorisation(results_, editor_, analysis_->ranking));
    } else {
      results_.host.Beep();
    }
  }

  const std::optional<Analysis>& analysis_;
  NoticeLine noticeView_;
  RemedyNameOf nameOf_;
  std::vector<RemedyProbability> most_;
  std::vector<std::string> noticeTexts_;
  std::optional<NoticeView> notices_;
};

}  // namespace

CommandId OpenCaseSummary(CaseResults& results, Group& editor) {
  ScreenHost& host = results.host;
  HelpContextScope restore(host);
  host.SetHelpContext(hc::kSummaryNoAnalysis);
  // The grades typed on the pages become the profile that the summary and the analysis read.
  TextToProfile(results.profile);
  const int answered = BuildCaseSummary(results.profile, results.questionnaire, results.reports);
  CaseSummaryWindow window(results, editor);
  editor.Insert(&window);
  if (answered > 0) {
    host.AnnounceHelpContext(hc::kAnalysing);
    window.SetAnalysis(AnalyseProfile(results.profile.current, results.factors, results.materiaMedica, results.reports));
    window.DrawView();
    host.AnnounceHelpContext(hc::kSummaryAnalysed);
  }
  // A symptom chosen over the summary ends it with kGoToSymptom, the walk's targets set.
  return RunResultWindow(window, editor);
}

CommandId OpenProbableRemedies(CaseResults& results, Group& editor, const std::optional<Analysis>& analysis) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(hc::kRemedies);
  RemediesWindow window(results, editor, analysis, RemedyNotices(results, analysis));
  editor.Insert(&window);
  SaveCurrentPatient(results.dossiers, PatientSourceOf(results.profile), results.files);
  return RunResultWindow(window, editor);
}

}  // namespace vermol
