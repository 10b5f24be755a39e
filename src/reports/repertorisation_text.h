#pragma once
// The repertorisation grid as text (cp850): a label column (the symptom and the patient's grade), then
// one 5-character column per remedy; three head lines (the place, the short names staggered over two
// lines, as they are wider than a column), the symptom rows, and the totals with each column's place
// by each total. The window draws these pieces; printing and the tool put them together in lines.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/repertorisation.h"
#include "reports/result_listing.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {

inline constexpr int kGridColumnWidth = 5;
inline constexpr int kGridHeadLines = 3;
inline constexpr int kGridTotalLines = 6;  // each total, then the places by it (the probability after them)
inline constexpr int kGridScreenLabelWidth = 28;
inline constexpr int kGridPrintLabelWidth = 26;
inline constexpr std::size_t kGridPrintWidth = 76;  // 80 once printing has indented it

struct GridText {
  int labelWidth = 0;
  std::vector<std::string> headLabels;   // kGridHeadLines
  std::vector<std::string> rowLabels;    // one per grid row
  std::vector<std::string> totalLabels;  // kGridTotalLines, and the probability's when given
  std::vector<std::string> places;       // one per column: "  1 ", "  + " for an added remedy
  std::vector<std::string> abbreviations;
  std::vector<std::vector<std::string>> cells;   // [row][column], kGridColumnWidth characters each
  std::vector<std::vector<std::string>> totals;  // [total line][column]
  std::vector<bool> extra;        // per column: added from the weighted sum's first places
  std::vector<bool> contradicted; // per column: a denied symptom its picture has
  bool probability = false;       // the last total line is the second opinion's probability
  int Columns() const { return static_cast<int>(places.size()); }
  int Rows() const { return static_cast<int>(rowLabels.size()); }
  int TotalLines() const { return static_cast<int>(totalLabels.size()); }
};

// probabilities (remedy i at i-1, the second opinion's), when given, add a line under the totals.
GridText MakeGridText(const RepertorisationGrid& grid, const Questionnaire& quest, const RemedyNameOf& nameOf,
                      int labelWidth, std::span<const double> probabilities = {});
// A probability in a column: as the probabilities window rounds it, without its spaces ("62%",
// "<1%", ">99%").
std::string GridProbabilityCell(double probability);

// "-=- Repertorización -=-".
std::string GridTitle();
// Head line 0..2 over columns first..first+count-1 (no label), kGridColumnWidth per column; the last
// column's short name may run past it.
// width > 0: the room there is; a last name too long for it moves left where it can.
std::string GridHeadColumns(const GridText& text, int line, int first, int count, int width = 0);
// The grid as lines for columns first..first+count-1: head (its columns within headWidth, when
// given), symptom rows (all, or the first `rowLimit`), a rule, the totals.
std::vector<std::string> GridLines(const GridText& text, int first, int count, int rowLimit = -1, int headWidth = 0);
// The whole grid in pages of at most kGridPrintWidth characters: the columns that do not fit go on
// the next page. The legend closes every page.
std::vector<std::vector<std::string>> GridPrintPages(const GridText& text);
// The legend of the marks that columns first..first+count-1 show, and of the weighted sum.
std::vector<std::string> GridLegend(const GridText& text, int first, int count);

// Room for a notice in the bottom border of the probable remedies.
inline constexpr std::size_t kNoticeWidth = 68;
// One line for the probable remedies when the analysis's first stands among the first three of
// neither repertorisation total, naming the remedy the totals put first and the grid's key.
std::optional<std::string> RepertorisationNotice(const RepertorisationGrid& grid, const RemedyNameOf& nameOf);

// The grid's first ten rows with its head and totals, over the analysis's ten, for the printed report.
std::vector<std::string> GridReportLines(const GridText& text);

}  // namespace vermol
