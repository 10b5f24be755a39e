/*
 * Shows symptoms against remedies in a grid that scrolls both ways inside a modal window.
 * OpenRepertorisation builds the grid once and formats it twice, with the screen's label width for
 * the view and with the printer's for the pages. The view holds the scroll position as top_ and
 * first_, and drawing derives everything else from these and its size. The window sends commands
 * to the row scrolling or the printer, the side arrows to the column scrolling and digits to the
 * explanation of a ranked remedy.
 */
#include "reports/screens/repertorisation_window.h"

#include <algorithm>

#include "analysis/question_ranking.h"
#include "platform/terminal/pc_keyboard.h"
#include "platform/views/application_palette.h"
#include "reports/screens/explanation_window.h"
#include "reports/screens/posterior_window.h"
#include "reports/screens/print_report.h"
#include "reports/screens/result_window.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "screen_kit/standard_window.h"

namespace vermol {

RepertorisationGrid CaseRepertorisation(const CaseResults& results, const Ranking& ranking) {
  const std::vector<SymptomProfile> pictures = RemedyPictures(results.factors, results.materiaMedica);
  return BuildRepertorisationGrid(CompletedPatient(results.profile.current), ranking, pictures,
                                  results.questionnaire.SymptomCount());
}

RepertorisationView::RepertorisationView(const Rect& bounds, GridText text) : View(bounds), text_(std::move(text)) {}

// The rule, then the totals.
int RepertorisationView::FootLines() const { return 1 + text_.TotalLines(); }

// What the fixed head and foot leave over. With 2 head lines and 3 totals, for example, a 21-row
// view would keep 21 - 2 - 4 = 15; a view too low for them gives 0, not a negative count.
int RepertorisationView::VisibleRows() const { return std::max(0, Size().y - kGridHeadLines - FootLines()); }

// Only whole columns count, the remainder of the division staying blank. At least 1 is returned
// even when the labels take all the width.
int RepertorisationView::VisibleColumns() const { return std::max(1, (Size().x - text_.labelWidth) / kGridColumnWidth); }

void RepertorisationView::Draw() {
  const std::uint8_t normal = GetColor(window_color::kText);
  const std::uint8_t marked = GetColor(window_color::kHighlight);
  // Limited to the columns left from first_ on, so that a grid narrower than the view is not read
  // past its last cell.
  const int columns = std::min(VisibleColumns(), text_.Columns() - first_);
  const int label = text_.labelWidth;
  for (int y = 0; y < Size().y; ++y) FillRow(y, ' ', normal);
  for (int h = 0; h < kGridHeadLines; ++h) {
    WriteText(0, h,
              text_.headLabels[static_cast<std::size_t>(h)] + GridHeadColumns(text_, h, first_, columns, Size().x - label),
              normal);
  }
  const auto writeCells = [&](int y, const std::vector<std::string>& cells, int row) {
    for (int c = 0; c < columns; ++c) {
      const std::size_t column = static_cast<std::size_t>(first_ + c);
      const std::string& cell = cells[column];
      // Total lines pass row -1, which keeps their third character from being taken for a
      // contradiction mark. A symptom's cell needs at least two characters for this index to be
      // valid.
      const bool contradiction = row >= 0 && cell[2] == '!';
      WriteText(label + c * kGridColumnWidth, y, cell, contradiction ? marked : normal);
    }
  };
  const int rows = std::min(VisibleRows(), text_.Rows() - top_);
  for (int r = 0; r < rows; ++r) {
    const std::size_t row = static_cast<std::size_t>(top_ + r);
    const int y = kGridHeadLines + r;
    WriteText(0, y, text_.rowLabels[row], normal);
    writeCells(y, text_.cells[row], static_cast<int>(row));
  }
  // Counted from the bottom, so the totals keep their place however few symptoms there are: with 2
  // totals in 21 rows the rule is on row 18 and the totals on 19 and 20.
  const int rule = Size().y - FootLines();
  WriteChar(0, rule, 0xC4, normal, label + columns * kGridColumnWidth);
  for (int t = 0; t < text_.TotalLines(); ++t) {
    WriteText(0, rule + 1 + t, text_.totalLabels[static_cast<std::size_t>(t)], normal);
    writeCells(rule + 1 + t, text_.totals[static_cast<std::size_t>(t)], -1);
  }
}

bool RepertorisationView::ScrollRows(CommandId command) {
  const int rows = VisibleRows();
  // The highest top row that still fills the view; 0 when all the rows fit, which makes every move
  // stay put.
  const int lastTop = std::max(0, text_.Rows() - rows);
  switch (command) {
    case cmd::kNextLine: top_ = std::min(top_ + 1, lastTop); break;
    case cmd::kPrevLine: top_ = std::max(top_ - 1, 0); break;
    // A page keeps one row of the previous one in sight: 15 visible rows move by 14. The inner max
    // keeps the step at 1 when one row or none is visible.
    case cmd::kNextPage: top_ = std::min(top_ + std::max(1, rows - 1), lastTop); break;
    case cmd::kPrevPage: top_ = std::max(top_ - std::max(1, rows - 1), 0); break;
    default: return false;
  }
  DrawView();
  // True even when the grid was already at its limit, so the caller still consumes the command.
  return true;
}

void RepertorisationView::ScrollColumns(int step) {
  // With 13 columns and 10 visible, first_ runs from 0 to 3.
  const int lastFirst = std::max(0, text_.Columns() - VisibleColumns());
  first_ = std::clamp(first_ + step, 0, lastFirst);
  DrawView();
}

namespace {

// The place a digit names: '1' to '9', and '0' for the tenth; 0 for any other key.
int PlaceOfDigit(std::uint8_t ch) {
  if (ch == '0') return 10;
  return ch >= '1' && ch <= '9' ? ch - '0' : 0;
}

// Over the probable remedies, the whole width of the screen.
class RepertorisationWindow : public StandardWindow {
 public:
  RepertorisationWindow(CaseResults& results, Group& editor, const Ranking& ranking, GridText screen,
                        std::vector<std::vector<std::string>> printed)
      : StandardWindow(Rect(0, 0, 80, 23), GridTitle()), results_(results), editor_(editor), ranking_(ranking),
        printed_(std::move(printed)), grid_(Rect(1, 1, 79, 22), std::move(screen)) {
    Insert(&grid_);
  }

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (TakeEndingCommand(*this, event)) return;
    if (event.kind == kEvCommand) {
      if (event.command == cmd::kPrint) {
        event.Clear();
        // Prints the pages made when the window was opened, so the scroll position has no effect
        // on them.
        PrintPages(results_, GridTitle(), printed_);
      } else if (grid_.ScrollRows(event.command)) {
        event.Clear();
      }
    } else if (event.kind == kEvKeyDown) {
      if (event.keyCode == key::kLeft || event.keyCode == key::kRight) {
        grid_.ScrollColumns(event.keyCode == key::kLeft ? -1 : 1);
        event.Clear();
      } else if (const int place = PlaceOfDigit(event.CharCode()); place != 0) {
        event.Clear();
        // With six ranked remedies, '7' to '9' and '0' (place 10) beep.
        if (place <= ranking_.rankedCount) {
          // The explanation's result becomes this window's own. An ending command closes this one
          // too; with any other, RunResultWindow runs the same window again, its scroll position
          // kept.
          EndModal(OpenExplanation(results_, editor_, ranking_, place));
        } else {
          results_.host.Beep();
        }
      }
    }
  }

 private:
  CaseResults& results_;
  Group& editor_;
  // Held by reference, like the results and the editor: the caller's ranking must outlive the
  // window.
  const Ranking& ranking_;
  std::vector<std::vector<std::string>> printed_;
  RepertorisationView grid_;
};

}  // namespace

CommandId OpenRepertorisation(CaseResults& results, Group& editor, const Ranking& ranking) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(hc::kRepertorisation);
  const RepertorisationGrid grid = CaseRepertorisation(results, ranking);
  const RemedyNameOf nameOf = [&](int remedy) { return results.materiaMedica.image.Name(remedy); };
  // Worked out once and given to both texts, so that screen and paper show the same figures.
  const std::vector<double> probabilities = CaseProbabilities(results);
  RepertorisationWindow window(
      results, editor, ranking, MakeGridText(grid, results.questionnaire, nameOf, kGridScreenLabelWidth, probabilities),
      GridPrintPages(MakeGridText(grid, results.questionnaire, nameOf, kGridPrintLabelWidth, probabilities)));
  editor.Insert(&window);
  return RunResultWindow(window, editor);
}

}  // namespace vermol
