#include "reports/repertorisation_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/terminal/cp850_literal.h"
#include "reports/explanation_text.h"
#include "reports/posterior_text.h"
#include "reports/remedy_abbreviation.h"
#include "reports/symptom_text.h"

namespace vermol {

namespace {

constexpr int kReportRows = 10;


std::string Number(long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%4ld ", value);
  return text;
}

std::string Cell(int grade, bool contradicted) {
  if (grade <= 0) return std::string(kGridColumnWidth, ' ');
  std::string text = Number(grade);
  if (contradicted) text[2] = '!';
  return text;
}

// The room for the heads' columns on a printed line.
int PrintHeadWidth(const GridText& text) { return static_cast<int>(kGridPrintWidth) - text.labelWidth; }

}  // namespace

std::string GridProbabilityCell(double probability) {
  std::string shown = ProbabilityText(probability);
  std::erase(shown, ' ');
  char text[16];
  std::snprintf(text, sizeof text, "%4s ", shown.c_str());
  return text;
}

GridText MakeGridText(const RepertorisationGrid& grid, const Questionnaire& quest, const RemedyNameOf& nameOf,
                      int labelWidth, std::span<const double> probabilities) {
  GridText text;
  text.labelWidth = labelWidth;
  const std::size_t width = static_cast<std::size_t>(labelWidth);
  text.headLabels = {Fitted(std::string("Puesto en el análisis"_cp850), width), Fitted("Remedio", width),
                     Fitted("Sintoma", width - 4) + "Pac "};
  for (const GridRow& row : grid.rows) {
    text.rowLabels.push_back(Fitted(SymptomText(quest, row.symptom, width - 4), width - 4) + Number(row.patient).substr(1));
  }
  for (const char* label : {"Sintomas cubiertos", "  puesto", "Suma de grados", "  puesto", "Suma ponderada", "  puesto"}) {
    text.totalLabels.push_back(Fitted(label, width));
  }
  const Repertorisation& rep = grid.totals;
  text.totals.resize(kGridTotalLines);
  for (std::size_t c = 0; c < grid.columns.size(); ++c) {
    const GridColumn& column = grid.columns[c];
    text.places.push_back(column.extra ? std::string("   + ") : Number(column.place));
    text.abbreviations.push_back(RemedyAbbreviation(nameOf(column.remedy)));
    text.extra.push_back(column.extra);
    const RemedyTotals& t = rep.Of(column.remedy);
    text.totals[0].push_back(Number(t.covered));
    text.totals[1].push_back(Number(rep.Place(GridTotal::kCovered, column.remedy)));
    text.totals[2].push_back(Number(t.sum));
    text.totals[3].push_back(Number(rep.Place(GridTotal::kSum, column.remedy)));
    text.totals[4].push_back(Number(std::lround(t.weighted)));
    text.totals[5].push_back(Number(rep.Place(GridTotal::kWeighted, column.remedy)));
  }
  if (!probabilities.empty()) {
    text.probability = true;
    text.totalLabels.push_back(Fitted("Probabilidad", width));
    std::vector<std::string>& line = text.totals.emplace_back();
    for (const GridColumn& column : grid.columns) {
      const auto at = static_cast<std::size_t>(column.remedy - 1);
      line.push_back(at < probabilities.size() ? GridProbabilityCell(probabilities[at]) : std::string(kGridColumnWidth, ' '));
    }
  }
  text.contradicted.assign(grid.columns.size(), false);
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    std::vector<std::string>& cells = text.cells.emplace_back();
    for (std::size_t c = 0; c < grid.columns.size(); ++c) {
      const bool contradicted = grid.Contradicts(r, c);
      if (contradicted) text.contradicted[c] = true;
      cells.push_back(Cell(grid.cells[r][c], contradicted));
    }
  }
  return text;
}

std::string GridTitle() { return std::string("-=- Repertorización -=-"_cp850); }

std::string GridHeadColumns(const GridText& text, int line, int first, int count, int width) {
  const int last = std::min(first + count, text.Columns());
  std::string out;
  if (line == 0) {
    for (int c = first; c < last; ++c) out += text.places[static_cast<std::size_t>(c)];
    return out;
  }
  // Short names are wider than a column: even columns on the first line, odd ones on the second.
  out.assign(static_cast<std::size_t>(std::max(0, last - first) * kGridColumnWidth), ' ');
  std::size_t free = 0;  // where the line's previous name, and a blank after it, end
  for (int c = first; c < last; ++c) {
    if (c % 2 != line - 1) continue;
    const std::string& name = text.abbreviations[static_cast<std::size_t>(c)];
    std::size_t at = static_cast<std::size_t>((c - first) * kGridColumnWidth + 1);
    // A name that would run past the room moves left, as far as its neighbour lets it.
    if (width > 0 && at + name.size() > static_cast<std::size_t>(width)) {
      at = std::max(free, static_cast<std::size_t>(std::max(0, width - static_cast<int>(name.size()))));
    }
    if (out.size() < at + name.size()) out.resize(at + name.size(), ' ');
    out.replace(at, name.size(), name);
    free = at + name.size() + 1;
  }
  // Two long names side by side at the very end: the last one is cut.
  if (width > 0 && out.size() > static_cast<std::size_t>(width)) out.resize(static_cast<std::size_t>(width));
  return out;
}

std::vector<std::string> GridLines(const GridText& text, int first, int count, int rowLimit, int headWidth) {
  const int last = std::min(first + count, text.Columns());
  const auto columns = [&](const std::vector<std::string>& cells) {
    std::string out;
    for (int c = first; c < last; ++c) out += cells[static_cast<std::size_t>(c)];
    return out;
  };
  std::vector<std::string> lines;
  for (int h = 0; h < kGridHeadLines; ++h) {
    lines.push_back(text.headLabels[static_cast<std::size_t>(h)] + GridHeadColumns(text, h, first, count, headWidth));
  }
  const int rows = rowLimit < 0 ? text.Rows() : std::min(rowLimit, text.Rows());
  for (int r = 0; r < rows; ++r) {
    lines.push_back(text.rowLabels[static_cast<std::size_t>(r)] + columns(text.cells[static_cast<std::size_t>(r)]));
  }
  lines.push_back(std::string(static_cast<std::size_t>(text.labelWidth + (last - first) * kGridColumnWidth), '-'));
  for (int t = 0; t < text.TotalLines(); ++t) {
    lines.push_back(text.totalLabels[static_cast<std::size_t>(t)] + columns(text.totals[static_cast<std::size_t>(t)]));
  }
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

std::vector<std::string> GridLegend(const GridText& text, int first, int count) {
  const int last = std::min(first + count, text.Columns());
  bool extra = false;
  bool contradicted = false;
  for (int c = first; c < last; ++c) {
    extra = extra || text.extra[static_cast<std::size_t>(c)];
    contradicted = contradicted || text.contradicted[static_cast<std::size_t>(c)];
  }
  std::vector<std::string> lines;
  if (contradicted) lines.emplace_back("!  sintoma que el paciente no tiene y el remedio si");
  if (extra) lines.emplace_back("+  fuera de los diez, entre los cinco primeros de la suma ponderada");
  lines.emplace_back("Suma ponderada : grado del paciente x grado del remedio x log(remedios /");
  lines.emplace_back("                 remedios que tienen el sintoma)");
  if (text.probability) {
    lines.emplace_back("Probabilidad   : la segunda opinión, la del remedio dadas las respuestas"_cp850);
    lines.emplace_back("                 (Probabilidades); <1% : menos de 1 %");
  }
  return lines;
}

std::vector<std::vector<std::string>> GridPrintPages(const GridText& text) {
  const int perPage =
      std::max(1, static_cast<int>((kGridPrintWidth - static_cast<std::size_t>(text.labelWidth)) / kGridColumnWidth));
  std::vector<std::vector<std::string>> pages;
  int first = 0;
  do {
    std::vector<std::string> page = GridLines(text, first, perPage, -1, PrintHeadWidth(text));
    page.emplace_back();
    for (std::string& line : GridLegend(text, first, perPage)) page.push_back(std::move(line));
    pages.push_back(std::move(page));
    first += perPage;
  } while (first < text.Columns());
  return pages;
}

std::vector<std::string> GridReportLines(const GridText& text) {
  int listed = 0;
  while (listed < text.Columns() && !text.extra[static_cast<std::size_t>(listed)]) ++listed;
  return GridLines(text, 0, listed, kReportRows, PrintHeadWidth(text));
}

// Converted at namespace scope: clang 14 crashes on this literal inside the function below.
constexpr std::string_view kNoticeHead = "Repertorización (R) : primero "_cp850;

std::optional<std::string> RepertorisationNotice(const RepertorisationGrid& grid, const RemedyNameOf& nameOf) {
  const std::optional<Disagreement> disagreement = FindDisagreement(grid);
  if (!disagreement) return std::nullopt;
  const std::string head(kNoticeHead);
  const std::string weighted = TrimmedName(nameOf(disagreement->weightedFirst));
  if (disagreement->sumFirst == 0) return head + weighted + " en ambas sumas";
  const std::string sum = TrimmedName(nameOf(disagreement->sumFirst));
  std::string line = head + sum + " (suma), " + weighted + " (ponderada)";
  if (line.size() <= kNoticeWidth) return line;
  return head + RemedyAbbreviation(nameOf(disagreement->sumFirst)) + " (suma), " +
         RemedyAbbreviation(nameOf(disagreement->weightedFirst)) + " (ponderada)";
}

}  // namespace vermol
