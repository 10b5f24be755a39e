/*
 * Compares two visits in two independent passes. The first classes each symptom's pair of grades,
 * drops the changed ones into a bucket per questionnaire part, then empties the buckets in reading
 * order, sorting each on the way. The second walks the later ranking, looking up each remedy's
 * earlier place, and then adds the remedies found only in the earlier one. Nothing is kept between
 * calls, and both visits are only read.
 */
#include "history/visit_comparison.h"

#include <algorithm>

namespace vermol {

namespace {

bool Present(std::int8_t grade) { return grade > 0; }

// A change, or nothing worth telling (unanswered becoming 0, or the same grade).
std::optional<SymptomChange> ChangeOf(std::int8_t before, std::int8_t after) {
  if (Present(before) && Present(after)) {
    if (after > before) return SymptomChange::kRose;
    if (after < before) return SymptomChange::kFell;
    return std::nullopt;
  }
  // At most one side is graded above 0 from here on. A 2 that becomes 0 is kDisappeared, a 2 that
  // becomes kUnanswered is kNotAsked.
  if (Present(after)) return SymptomChange::kAppeared;
  if (!Present(before)) return std::nullopt;
  return after == 0 ? SymptomChange::kDisappeared : SymptomChange::kNotAsked;
}

// Where a part stands in the reading order; parts outside the order (0 among them) come last.
int ReadingRank(int part) {
  const auto* found = std::find(kDirectionOfCureParts.begin(), kDirectionOfCureParts.end(), part);
  // A part that is not found gives the end of the list, hence a rank one past the last.
  return static_cast<int>(found - kDirectionOfCureParts.begin());
}

// Places count from 1, which leaves 0 free to mean that the remedy is absent.
int PlaceOf(const std::vector<VisitRemedy>& ranking, std::int16_t remedy) {
  for (std::size_t i = 0; i < ranking.size(); ++i) {
    if (ranking[i].remedy == remedy) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

int PartOfSymptom(const Questionnaire& quest, int symptom) {
  if (symptom < 1 || symptom > quest.SymptomCount()) return 0;
  const int item = quest.Place(symptom).item;
  if (item < 1 || item > quest.ItemCount()) return 0;
  const int parent = quest.Item(item).parent;
  // A top-level item itself leading to a symptom page is its own part.
  return parent == 0 ? item : parent;
}

VisitComparison CompareVisits(const Visit& earlier, const Visit& later, const Questionnaire& quest) {
  VisitComparison comparison;
  std::array<std::vector<SymptomDelta>, kTopLevelItems + 1> byPart;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const std::int8_t before = earlier.profile[s];
    const std::int8_t after = later.profile[s];
    const std::optional<SymptomChange> change = ChangeOf(before, after);
    if (!change) {
      // Pairs of 0 or unanswered also give no change, but only an equal grade above 0 is counted.
      if (Present(before) && before == after) ++comparison.unchanged;
      continue;
    }
    int part = PartOfSymptom(quest, s);
    // byPart has slots 0 to kTopLevelItems; a higher part would index past its end, so it joins
    // the symptoms without a part.
    if (part > kTopLevelItems) part = 0;
    byPart[static_cast<std::size_t>(part)].push_back(SymptomDelta{s, before, after, *change});
  }
  std::array<int, kTopLevelItems + 1> order{};
  for (int p = 0; p <= kTopLevelItems; ++p) order[static_cast<std::size_t>(p)] = p;
  std::stable_sort(order.begin(), order.end(), [](int a, int b) { return ReadingRank(a) < ReadingRank(b); });
  for (const int part : order) {
    std::vector<SymptomDelta>& changes = byPart[static_cast<std::size_t>(part)];
    if (changes.empty()) continue;
    // Within a part: by kind, then as the questionnaire lists them.
    std::stable_sort(changes.begin(), changes.end(), [&](const SymptomDelta& a, const SymptomDelta& b) {
      // Compares the enum's values, so the declaration order of SymptomChange decides what is
      // listed first.
      if (a.change != b.change) return a.change < b.change;
      return quest.SymptomLine(a.symptom) < quest.SymptomLine(b.symptom);
    });
    comparison.parts.push_back(PartChanges{part, std::move(changes)});
  }

  for (std::size_t i = 0; i < later.ranking.size(); ++i) {
    const VisitRemedy& now = later.ranking[i];
    RankingMove move{now.remedy, now.name, PlaceOf(earlier.ranking, now.remedy), static_cast<int>(i) + 1, 0,
                     now.uncertainty};
    // Places are one more than the index: a remedy that was third is read from earlier.ranking[2].
    if (move.before != 0) move.uncertaintyBefore = earlier.ranking[static_cast<std::size_t>(move.before - 1)].uncertainty;
    comparison.ranking.push_back(move);
  }
  for (std::size_t i = 0; i < earlier.ranking.size(); ++i) {
    const VisitRemedy& then = earlier.ranking[i];
    // Those in both rankings already have their move from the loop above.
    if (PlaceOf(later.ranking, then.remedy) != 0) continue;
    comparison.ranking.push_back(RankingMove{then.remedy, then.name, static_cast<int>(i) + 1, 0, then.uncertainty, 0});
  }
  return comparison;
}

}  // namespace vermol
