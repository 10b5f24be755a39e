/*
 * Counts how well each remedy's picture covers the patient's present symptoms, by three totals,
 * and sets the result beside the analysis's ranking. Repertorise fills the totals first and then
 * sorts the remedies by each; the grid takes its columns from the ranking, adds leaders of the
 * weighted total, and builds its rows for those columns. FindDisagreement reads the finished grid
 * alone. The patient is used as given, so the consistency rules must already have been applied,
 * which CompletedPatient does.
 */
#include "analysis/repertorisation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/consistency_rules.h"
#include "analysis/projection.h"

namespace vermol {

namespace {

// The analysis's first remedy counts as confirmed down to this place in a total.
constexpr int kDisagreementPlaces = 3;

bool Counted(int symptom) { return symptom != kSymptomLeftOut; }

// Remedy numbers in the order of a total, and each remedy's place in it.
void Order(Repertorisation& rep, GridTotal total) {
  std::vector<int>& order = rep.order[static_cast<std::size_t>(total)];
  order.resize(static_cast<std::size_t>(rep.remedyCount));
  std::iota(order.begin(), order.end(), 1);
  const auto before = [&](int a, int b) {
    const RemedyTotals& x = rep.Of(a);
    const RemedyTotals& y = rep.Of(b);
    switch (total) {
      case GridTotal::kCovered:
        if (x.covered != y.covered) return x.covered > y.covered;
        if (x.sum != y.sum) return x.sum > y.sum;
        if (x.weighted != y.weighted) return x.weighted > y.weighted;
        break;
      case GridTotal::kSum:
        if (x.sum != y.sum) return x.sum > y.sum;
        if (x.covered != y.covered) return x.covered > y.covered;
        break;
      case GridTotal::kWeighted:
        if (x.weighted != y.weighted) return x.weighted > y.weighted;
        if (x.sum != y.sum) return x.sum > y.sum;
        break;
    }
    // The remedy number settles full ties, so no two remedies compare equal and the unstable sort
    // still gives one fixed order.
    return a < b;
  };
  std::sort(order.begin(), order.end(), before);
  std::vector<int>& places = rep.places[static_cast<std::size_t>(total)];
  places.assign(order.size(), 0);
  // Places invert the order, counted from 1: the order 3, 1, 2 gives remedy 1 place 2, remedy 2
  // place 3 and remedy 3 place 1.
  for (std::size_t i = 0; i < order.size(); ++i) places[static_cast<std::size_t>(order[i] - 1)] = static_cast<int>(i) + 1;
}

}  // namespace

SymptomProfile CompletedPatient(const SymptomProfile& patient) {
  SymptomProfile completed = patient;
  ApplyConsistencyRules(completed);
  return completed;
}

Repertorisation Repertorise(const SymptomProfile& patient, std::span<const SymptomProfile> pictures, int symptomCount) {
  Repertorisation rep;
  const int remedyCount = static_cast<int>(pictures.size());
  rep.remedyCount = remedyCount;
  const int symptoms = std::min(symptomCount, kMaxSymptoms);

  rep.rarity.assign(static_cast<std::size_t>(kMaxSymptoms), 0.0);
  std::vector<int> present;
  for (int s = 1; s <= symptoms; ++s) {
    if (!Counted(s) || patient[s] <= 0) continue;
    present.push_back(s);
    int having = 0;
    for (const SymptomProfile& picture : pictures) having += picture[s] > 0;
    // A symptom that 10 of 100 remedies have weighs ln 10, about 2.3; one that every remedy has
    // weighs 0. One that none has keeps 0, which also avoids dividing by zero.
    if (having > 0) rep.rarity[static_cast<std::size_t>(s - 1)] = std::log(static_cast<double>(remedyCount) / having);
  }
  rep.totals.resize(static_cast<std::size_t>(remedyCount));
  for (int r = 1; r <= remedyCount; ++r) {
    const SymptomProfile& picture = pictures[static_cast<std::size_t>(r - 1)];
    RemedyTotals& t = rep.totals[static_cast<std::size_t>(r - 1)];
    for (int s : present) {
      const int grade = picture[s];
      if (grade <= 0) continue;
      ++t.covered;
      t.sum += grade;
      // Patient grade 2, remedy grade 3 and rarity 2.3 add 13.8, while the plain sum gains just 3.
      t.weighted += patient[s] * grade * rep.rarity[static_cast<std::size_t>(s - 1)];
    }
  }
  if (remedyCount > 0) {
    for (GridTotal total : {GridTotal::kCovered, GridTotal::kSum, GridTotal::kWeighted}) Order(rep, total);
  }
  return rep;
}

RepertorisationGrid BuildRepertorisationGrid(const SymptomProfile& completed, const Ranking& ranking,
                                             std::span<const SymptomProfile> pictures, int symptomCount) {
  RepertorisationGrid grid;
  grid.totals = Repertorise(completed, pictures, symptomCount);
  // The ranking's remedies come first and in its order, so the front column is the analysis's
  // first whenever it ranked any.
  for (int e = 0; e < ranking.rankedCount; ++e) {
    grid.columns.push_back(GridColumn{ranking.ranked[static_cast<std::size_t>(e)].remedy, e + 1, false});
  }
  const auto listed = [&](int remedy) {
    return std::any_of(grid.columns.begin(), grid.columns.end(), [&](const GridColumn& c) { return c.remedy == remedy; });
  };
  const std::vector<int>& weighted = grid.totals.order[static_cast<std::size_t>(GridTotal::kWeighted)];
  int extras = 0;
  for (std::size_t i = 0; i < weighted.size() && i < static_cast<std::size_t>(kGridExtraFromFirst); ++i) {
    const int remedy = weighted[i];
    // A remedy that covers nothing is no candidate, whatever its place.
    if (listed(remedy) || grid.totals.Of(remedy).covered == 0 || extras == kGridExtraColumns) continue;
    // Rank 0 marks a column that the ranking did not supply.
    grid.columns.push_back(GridColumn{remedy, 0, true});
    ++extras;
  }

  std::vector<const SymptomProfile*> shown;
  // Each column's remedy number indexes the pictures, so the ranking must come from the same set
  // of remedies.
  for (const GridColumn& column : grid.columns) shown.push_back(&pictures[static_cast<std::size_t>(column.remedy - 1)]);
  const int symptoms = std::min(symptomCount, kMaxSymptoms);
  for (int s = 1; s <= symptoms; ++s) {
    if (Counted(s) && completed[s] > 0) grid.rows.push_back(GridRow{s, completed[s]});
  }
  // Sorted before the denied symptoms are appended, so the present ones stay in front and
  // presentRows marks where they end; equal grades keep the symptom order.
  std::stable_sort(grid.rows.begin(), grid.rows.end(), [](const GridRow& a, const GridRow& b) { return a.patient > b.patient; });
  grid.presentRows = static_cast<int>(grid.rows.size());
  for (int s = 1; s <= symptoms; ++s) {
    // Just the answer 0 passes here: present symptoms already have their rows, and unanswered ones
    // get none.
    if (!Counted(s) || completed[s] != 0) continue;
    const bool pictured = std::any_of(shown.begin(), shown.end(), [&](const SymptomProfile* p) { return (*p)[s] > 0; });
    if (pictured) grid.rows.push_back(GridRow{s, 0});
  }
  for (const GridRow& row : grid.rows) {
    std::vector<int>& cells = grid.cells.emplace_back();
    for (const SymptomProfile* picture : shown) cells.push_back(std::max<int>((*picture)[row.symptom], 0));
  }
  return grid;
}

std::optional<Disagreement> FindDisagreement(const RepertorisationGrid& grid) {
  const Repertorisation& rep = grid.totals;
  // An extra column in front means that the ranking listed no remedy, so there is nothing to
  // compare.
  if (grid.columns.empty() || grid.columns.front().extra || rep.remedyCount == 0) return std::nullopt;
  const int first = grid.columns.front().remedy;
  const int weightedFirst = rep.First(GridTotal::kWeighted);
  // With nothing covered the totals say nothing.
  if (rep.Of(weightedFirst).covered == 0) return std::nullopt;
  // A place among the first three in either total is enough for agreement; the covered count has
  // no say.
  if (rep.Place(GridTotal::kSum, first) <= kDisagreementPlaces ||
      rep.Place(GridTotal::kWeighted, first) <= kDisagreementPlaces) {
    return std::nullopt;
  }
  const int sumFirst = rep.First(GridTotal::kSum);
  // The second remedy is 0 when the same one leads both totals, so it is not named twice.
  return Disagreement{weightedFirst, sumFirst != weightedFirst ? sumFirst : 0};
}

}  // namespace vermol
