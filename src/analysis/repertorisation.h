#pragma once
// The classical repertorisation beside the factor analysis: the patient's symptoms (completed by the
// consistency rules) against every remedy's picture, with three totals for each remedy: the symptoms
// it covers, the sum of its grades there, and the rarity-weighted sum (patient grade x remedy grade x
// log(remedies / remedies having the symptom)). The grid shows them for the analysis's ten and for
// the remedies the weighted sum ranks high that the analysis does not list.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "analysis/ranking.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

inline constexpr int kGridExtraColumns = 4;     // at most, after the analysis's ten
inline constexpr int kGridExtraFromFirst = 5;   // taken from the weighted sum's first five

enum class GridTotal { kCovered = 0, kSum = 1, kWeighted = 2 };
inline constexpr int kGridTotals = 3;

struct RemedyTotals {
  int covered = 0;
  int sum = 0;
  double weighted = 0;
};

// Every remedy's totals and its place (1 = first) by each total, among all remedies. Ties: covered
// by the sum, then the weighted sum; the sum by the symptoms covered; the weighted sum by the sum;
// last the remedy number.
struct Repertorisation {
  int remedyCount = 0;
  std::vector<double> rarity;               // symptom s at s-1: log(remedies / remedies having it), 0 if none
  std::vector<RemedyTotals> totals;         // remedy r at r-1
  std::array<std::vector<int>, kGridTotals> order;   // remedy numbers, first place first
  std::array<std::vector<int>, kGridTotals> places;  // remedy r at r-1

  const RemedyTotals& Of(int remedy) const { return totals[static_cast<std::size_t>(remedy - 1)]; }
  int Place(GridTotal total, int remedy) const {
    return places[static_cast<std::size_t>(total)][static_cast<std::size_t>(remedy - 1)];
  }
  int First(GridTotal total) const { return order[static_cast<std::size_t>(total)].front(); }
};

// `patient` as the analysis sees it (completed); symptoms 1..symptomCount, never symptom 14.
// pictures: remedy r at r-1, every remedy compared.
Repertorisation Repertorise(const SymptomProfile& patient, std::span<const SymptomProfile> pictures, int symptomCount);
// The patient as the analysis compares it: the consistency rules applied to a copy.
SymptomProfile CompletedPatient(const SymptomProfile& patient);

struct GridColumn {
  int remedy = 0;
  int place = 0;      // in the analysis, 1..10; 0 for a remedy it does not list
  bool extra = false; // added from the weighted sum's first places
};

struct GridRow {
  int symptom = 0;
  int patient = 0;  // the patient's grade; 0 for a denied symptom
};

struct RepertorisationGrid {
  std::vector<GridColumn> columns;
  std::vector<GridRow> rows;            // present symptoms first, strongest first; then denied ones
  int presentRows = 0;
  std::vector<std::vector<int>> cells;  // [row][column]: the remedy's grade, 0 where the picture lacks it
  Repertorisation totals;

  // A denied symptom that the column's picture has.
  bool Contradicts(std::size_t row, std::size_t column) const {
    return static_cast<int>(row) >= presentRows && cells[row][column] > 0;
  }
};

// The grid for the completed patient and the analysis's ranking.
RepertorisationGrid BuildRepertorisationGrid(const SymptomProfile& completed, const Ranking& ranking,
                                             std::span<const SymptomProfile> pictures, int symptomCount);

// The remedy the repertorisation puts first when the analysis's first is among the first three
// of neither the sum nor the weighted sum: the weighted sum's first, and the sum's first when it
// differs (0 when it does not). Nothing when they agree well enough.
struct Disagreement {
  int weightedFirst = 0;
  int sumFirst = 0;
};
std::optional<Disagreement> FindDisagreement(const RepertorisationGrid& grid);

}  // namespace vermol
