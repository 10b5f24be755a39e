/*
 * Shows a patient's visits as a list from which one can be read back, two compared, or all
 * printed. OpenHistory finds the patient's dossier, fetches the visits and runs HistoryWindow,
 * which turns commands into actions while VisitListView keeps the selection, the scroll position
 * and the mark. Both use the same indexes: line i of the list is visit i of the window, newest
 * first. Visits and comparisons open in a second window over the list, and its closing command is
 * passed on.
 */
#include "reports/screens/history_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "history/visit_comparison.h"
#include "platform/views/application_palette.h"
#include "reports/screens/print_report.h"
#include "reports/screens/result_window.h"
#include "reports/screens/text_window.h"
#include "reports/visit_history_text.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "screen_kit/standard_window.h"

namespace vermol {

namespace {

constexpr std::string_view kTitle = "-=- Historia del paciente -=-";
constexpr std::string_view kNoHistory = "-- Historia no disponible. --";
constexpr std::string_view kNoVisit = "--- Ninguna visita. ---";
constexpr char kMark = '\x10';  // the marked visit, at the start of its line

std::string PatientText(const PatientName& name) {
  return std::string(name.data(), static_cast<std::size_t>(EffectiveNameLength(name)));
}

CommandId OpenVisitText(CaseResults& results, Group& owner, HelpContextId context, std::string title,
                        std::vector<std::string> lines) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(context);
  // A visit or a comparison read back, printed in pages.
  ScrollingTextWindow window(Rect(0, 0, 80, 23), Rect(2, 1, 78, 22), std::move(title), std::move(lines),
                             [&results](std::string_view shown, const std::vector<std::string>& text) {
                               PrintPages(results, shown, HistoryPages(text, kHistoryPrintedLines));
                             });
  owner.Insert(&window);
  return RunResultWindow(window, owner);
}

// The visits' lines under a heading; the chosen line highlighted, the marked one with its mark.
class VisitListView : public View {
 public:
  // Row 0 holds the patient heading, row 1 stays blank and row 2 has the column titles. A view 21
  // rows high therefore shows 18 visits.
  static constexpr int kFirstRow = 3;

  VisitListView(const Rect& bounds, std::string heading, std::string empty, const std::vector<Visit>& visits)
      : View(bounds), heading_(std::move(heading)), empty_(std::move(empty)) {
    for (const Visit& visit : visits) lines_.push_back(VisitListLine(visit));
  }

  int Rows() const { return Size().y - kFirstRow; }
  int Selected() const { return selected_; }
  std::optional<int> Marked() const { return marked_; }
  void ToggleMark() {
    // There is at most one mark: marking another visit moves it, and marking the same one again
    // removes it.
    marked_ = marked_ == selected_ ? std::nullopt : std::optional<int>(selected_);
    DrawView();
  }

  // A click on a visit's line chooses it, a double click opens it; true when it chose one.
  bool Click(const Event& event) {
    const int row = ClickedRow(event) - kFirstRow;
    const int i = top_ + row;
    // Clicks on the headings give a negative row, and those below the last visit an index past the
    // end; both leave the selection alone. With top_ at 5, a click on the second visit row chooses
    // index 6.
    if (row < 0 || row >= Rows() || i >= static_cast<int>(lines_.size())) return false;
    selected_ = i;
    DrawView();
    EnterOnDoubleClick(event);
    return true;
  }

  bool Move(CommandId command) {
    const int count = static_cast<int>(lines_.size());
    // Without visits, count - 1 would make the selection -1.
    if (count == 0) return false;
    switch (command) {
      case cmd::kNextLine: selected_ = std::min(selected_ + 1, count - 1); break;
      case cmd::kPrevLine: selected_ = std::max(selected_ - 1, 0); break;
      case cmd::kNextPage: selected_ = std::min(selected_ + Rows(), count - 1); break;
      case cmd::kPrevPage: selected_ = std::max(selected_ - Rows(), 0); break;
      case cmd::kFirstLine: selected_ = 0; break;
      case cmd::kLastLine: selected_ = count - 1; break;
      default: return false;
    }
    // Scrolls just far enough to keep the selection in view. With 18 rows and top_ 0, selecting
    // index 18 allows 1 to 18 and moves top_ to 1; selecting 5 leaves it at 0. The view needs at
    // least one visit row, or the lower limit would exceed the upper.
    top_ = std::clamp(top_, selected_ - Rows() + 1, selected_);
    DrawView();
    return true;
  }

  void Draw() override {
    const std::uint8_t normal = GetColor(window_color::kText);
    const std::uint8_t chosen = GetColor(window_color::kHighlight);
    for (int y = 0; y < Size().y; ++y) FillRow(y, ' ', normal);
    WriteText(0, 0, heading_, normal);
    if (lines_.empty()) {
      WriteText(std::max(0, (Size().x - static_cast<int>(empty_.size())) / 2), kFirstRow, empty_, normal);
      return;
    }
    // Starts at column 2 because each visit line begins with the mark column and a blank.
    WriteText(2, 2, VisitListHeading(), normal);
    for (int row = 0; row < Rows(); ++row) {
      const int i = top_ + row;
      if (i >= static_cast<int>(lines_.size())) break;
      std::string text = std::string(1, marked_ == i ? kMark : ' ') + " " + lines_[static_cast<std::size_t>(i)];
      // Padded to the full width so that the highlight covers the whole row.
      if (i == selected_) text.resize(static_cast<std::size_t>(Size().x), ' ');
      WriteText(0, kFirstRow + row, text, i == selected_ ? chosen : normal);
    }
  }

 private:
  std::string heading_;
  std::string empty_;
  std::vector<std::string> lines_;
  int selected_ = 0;
  int top_ = 0;
  std::optional<int> marked_;
};

std::string HistoryHeading(const PatientName& name, const std::vector<Visit>& visits) {
  std::string text = "Paciente : " + PatientText(name);
  if (!visits.empty()) {
    text += "   " + std::to_string(visits.size()) + (visits.size() == 1 ? " visita" : " visitas");
  }
  return text;
}

class HistoryWindow : public StandardWindow {
 public:
  HistoryWindow(CaseResults& results, Group& owner, bool available, const PatientName& name, std::vector<Visit> visits)
      : StandardWindow(Rect(0, 0, 80, 23), std::string(kTitle)), results_(results), owner_(owner),
        available_(available), visits_(std::move(visits)),
        list_(Rect(2, 1, 78, 22), HistoryHeading(name, visits_),
              std::string(available ? kNoVisit : kNoHistory), visits_) {
    Insert(&list_);
  }

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (event.kind == kEvMouseDown) {
      list_.Click(event);
      event.Clear();
      return;
    }
    // Ending commands are taken first; what remains is handled below only if it is a command.
    if (TakeEndingCommand(*this, event) || event.kind != kEvCommand) return;
    switch (event.command) {
      case cmd::kOk:
        event.Clear();
        // Chosen() indexes the visits without a check and the selection is 0 even in an empty
        // list, so the empty case must stop here.
        if (visits_.empty()) return results_.host.Beep();
        // The command that closed the visit text goes to EndModal, so an ending command given
        // there reaches this window as well.
        EndModal(OpenVisitText(results_, owner_, hc::kHistoryVisit, VisitTitle(Chosen()),
                               VisitLines(Chosen(), results_.questionnaire)));
        return;
      case cmd::kMarkVisit:
        event.Clear();
        if (visits_.empty()) return results_.host.Beep();
        list_.ToggleMark();
        return;
      case cmd::kCompareVisits:
        event.Clear();
        Compare();
        return;
      case cmd::kPrint:
        event.Clear();
        // Only a run without a history refuses to print; an available history without visits is
        // still printed.
        if (!available_) return results_.host.Beep();
        Print();
        return;
      default:
        if (list_.Move(event.command)) event.Clear();
        return;
    }
  }

 private:
  const Visit& Chosen() const { return visits_[static_cast<std::size_t>(list_.Selected())]; }

  // The marked visit and the chosen one, or the chosen one and the one before it; the older is
  // read as then.
  void Compare() {
    const int chosen = list_.Selected();
    int other = list_.Marked().value_or(chosen + 1);
    // Without a mark, the partner is the next index, the visit before the chosen one. The last
    // visit has none: with 5 visits, index 4 asks for 5 and beeps. So does a mark on the chosen
    // visit itself, and an empty list, where 1 is already past the end.
    if (other == chosen || other >= static_cast<int>(visits_.size())) return results_.host.Beep();
    // Newest first: the greater index is the earlier visit.
    const Visit& then = visits_[static_cast<std::size_t>(std::max(chosen, other))];
    const Visit& now = visits_[static_cast<std::size_t>(std::min(chosen, other))];
    const VisitComparison comparison = CompareVisits(then, now, results_.questionnaire);
    EndModal(OpenVisitText(results_, owner_, hc::kVisitComparison, ComparisonTitle(),
                           ComparisonLines(comparison, then, now, results_.questionnaire)));
  }

  void Print() {
    const auto pages = HistoryPages(HistoryPrintLines(visits_), kHistoryPrintedLines);
    PrintPages(results_, kTitle, pages);
  }

  CaseResults& results_;
  Group& owner_;
  bool available_;
  // Must stay declared before list_: members are initialised in this order, and the list builds
  // its heading and lines from visits_ after the parameter has been moved from.
  std::vector<Visit> visits_;
  VisitListView list_;
};

}  // namespace

std::optional<HistoryPatient> DossierPatient(const DossierFile& dossiers, const PatientName& name) {
  if (!dossiers.managed) return std::nullopt;
  const RecordFileImage& image = dossiers.image;
  // Records count from 1. The first one whose name compares equal wins, and its stamp goes with
  // the name to identify the patient.
  for (int i = 1; i <= image.Count() && i <= kMaxRecords; ++i) {
    if (CompareNames(image.Name(i), name) == 0) return HistoryPatient{name, image.Stamp(i), false};
  }
  return std::nullopt;
}

CommandId OpenHistory(CaseResults& results, Group& owner, const VisitHistory* history, const PatientName& name) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(hc::kHistory);
  const bool available = history != nullptr && history->store != nullptr;
  std::vector<Visit> visits;
  const std::optional<HistoryPatient> patient = DossierPatient(results.dossiers, name);
  // A missing dossier leaves the list empty but the history available, so the window says that
  // there are no visits rather than that there is no history.
  if (available && patient) visits = history->VisitsOf(*patient);
  HistoryWindow window(results, owner, available, name, std::move(visits));
  owner.Insert(&window);
  return RunResultWindow(window, owner);
}

}  // namespace vermol
