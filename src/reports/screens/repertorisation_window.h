#pragma once
// "Repertorización": the patient's symptoms as rows, the analysis's ten remedies (and the ones the
// weighted sum ranks high that it does not list) as columns, each cell the remedy's grade, the
// totals underneath, then each remedy's probability (the second opinion). The grid is wider and
// longer than the window: the arrows and the page keys move it, with the symptom column, the heads
// and the totals in place. A digit explains the remedy of that place; F9 prints the whole grid.
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/ranking.h"
#include "analysis/repertorisation.h"
#include "platform/views/group.h"
#include "platform/views/view.h"
#include "reports/repertorisation_text.h"
#include "reports/screens/case_results.h"

namespace vermol {

// The grid of the case's profile for the analysis's ranking.
RepertorisationGrid CaseRepertorisation(const CaseResults& results, const Ranking& ranking);

// The grid's pieces in a window's room: heads and totals fixed, the rows and the columns scrolling.
class RepertorisationView : public View {
 public:
  RepertorisationView(const Rect& bounds, GridText text);
  void Draw() override;
  // Down, Up, PgDn or PgUp move the rows; returns whether the command was one of them.
  bool ScrollRows(CommandId command);
  // Left (-1) or Right (+1) moves the columns by one.
  void ScrollColumns(int step);
  int TopRow() const { return top_; }
  int FirstColumn() const { return first_; }
  int VisibleRows() const;
  int VisibleColumns() const;

 private:
  int FootLines() const;
  GridText text_;
  int top_ = 0;
  int first_ = 0;
};

// Returns 0 after Esc, else the command that closed it.
CommandId OpenRepertorisation(CaseResults& results, Group& editor, const Ranking& ranking);

}  // namespace vermol
