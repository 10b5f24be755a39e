#include "analysis/ranking.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/rounding.h"

namespace vermol {

namespace {

constexpr double kCorrelationScale = 100000000;
constexpr double kNoCorrelation = 0.001;
constexpr double kCorrelationLimit = 0.9999;
constexpr double kNegligible = 0.00000001;
constexpr int kLastBin = kHistogramBins - 1;
// A coordinate record as 16-bit terms: the label's two, then the 38 values.
constexpr std::size_t kLabelTerms = 2;
constexpr std::size_t kRecordTerms = kCoordinateRecordSize / 2;
static_assert(kLabelTerms + kFactorAxes == kRecordTerms);

// A remedy's score and its index (remedy number - 1), which is also where it stands before sorting.
struct Scored {
  double score;
  std::size_t index;
};

// At most the ten first remedies and the ten best of the others.
struct Candidates {
  std::array<Scored, 2 * kRankedRemedies> items;
  std::size_t count = 0;
};

// The best kRankedRemedies of the remedies from `from` on as the selection sort meets them: by
// decreasing score, the earlier one first among equal scores. A short sorted list, offered only
// the scores that can belong to it: the least of the highest scores of ten disjoint sets (the
// remedies taken ten apart) is reached by ten scores at least, so no score below it is among the
// ten best. The others are picked out without a branch, and the list, whose insertions cost
// mispredicted branches, sees a few dozen scores instead of every one.
Candidates BestOfTheRest(std::span<const double> scores, std::size_t from) {
  Candidates best;
  double bound = -HUGE_VAL;
  if (scores.size() >= from + kRankedRemedies) {
    std::array<double, kRankedRemedies> highest;
    std::copy_n(scores.begin() + static_cast<std::ptrdiff_t>(from), kRankedRemedies, highest.begin());
    std::size_t q = from + kRankedRemedies;
    for (; q + kRankedRemedies <= scores.size(); q += kRankedRemedies) {
      for (std::size_t set = 0; set < kRankedRemedies; ++set) highest[set] = std::max(highest[set], scores[q + set]);
    }
    for (std::size_t set = 0; q < scores.size(); ++q, ++set) highest[set] = std::max(highest[set], scores[q]);
    bound = *std::min_element(highest.begin(), highest.end());
  }
  constexpr std::size_t kBlock = 256;
  std::array<std::size_t, kBlock> reaching;
  for (std::size_t start = from; start < scores.size(); start += kBlock) {
    const std::size_t end = std::min(scores.size(), start + kBlock);
    std::size_t found = 0;
    for (std::size_t q = start; q < end; ++q) {
      reaching[found] = q;
      found += scores[q] >= bound;
    }
    for (std::size_t k = 0; k < found; ++k) {
      const std::size_t q = reaching[k];
      const double score = scores[q];
      if (best.count == kRankedRemedies && !(score > best.items[best.count - 1].score)) continue;
      std::size_t place = std::min<std::size_t>(best.count, kRankedRemedies - 1);
      while (place > 0 && score > best.items[place - 1].score) {
        best.items[place] = best.items[place - 1];
        --place;
      }
      best.items[place] = Scored{score, q};
      best.count = std::min<std::size_t>(best.count + 1, kRankedRemedies);
    }
  }
  return best;
}

// The first ten places exactly as a selection sort of all the scores leaves them: each pass takes
// the earliest of the highest scores left and exchanges it with the one in its place, so equal
// scores need not keep their order. The first ten passes only ever take one of the first ten
// remedies or one of the ten best of the others, and only ever move the first ten, each into the
// place of a taken one; so the same passes over these few, kept in their order, leave the same
// ten. Scores are never NaN.
Candidates BestTen(std::span<const double> scores) {
  const std::size_t head = std::min<std::size_t>(kRankedRemedies, scores.size());
  Candidates few;
  for (std::size_t p = 0; p < head; ++p) few.items[few.count++] = Scored{scores[p], p};
  Candidates rest = BestOfTheRest(scores, head);
  const auto restItems = std::span(rest.items).first(rest.count);
  std::sort(restItems.begin(), restItems.end(), [](const Scored& a, const Scored& b) { return a.index < b.index; });
  for (const Scored& item : restItems) few.items[few.count++] = item;

  for (std::size_t p = 0; p < head; ++p) {
    std::size_t best = p;
    double bestScore = few.items[p].score;
    for (std::size_t q = p + 1; q < few.count; ++q) {
      if (few.items[q].score > bestScore) {
        best = q;
        bestScore = few.items[q].score;
      }
    }
    if (best != p) std::swap(few.items[p], few.items[best]);
  }
  few.count = head;
  return few;
}

// Fisher's z of the correlation dot / 100000000, kept here so that the scoring loop inlines it.
inline double FisherZ(std::int64_t dot) {
  double r = static_cast<double>(dot) / kCorrelationScale;
  if (std::fabs(r) <= kNoCorrelation) return 0;
  r = std::clamp(r, -kCorrelationLimit, kCorrelationLimit);
  return std::log((1 + r) / (1 - r)) / 2;
}

struct Bins {
  Bins(double low, double high) : zMin(low), step((high - low) / 200), perStep(1 / step) {}
  double zMin;
  double step;
  double perStep;
  // (score - zMin) / step rounded, halves away from zero.
  int Of(double score) const { return RoundToInt((score - zMin) / step, 0, kLastBin); }
  // The same without a division for each score: the product by 1 / step lies within 1e-13 of the
  // quotient, so it rounds the same way unless it is within 1e-9 of a half; there the quotient
  // decides.
  int QuicklyOf(double score) const {
    const double quotient = (score - zMin) * perStep;
    if (quotient >= 0 && quotient <= kLastBin) {
      const int whole = static_cast<int>(quotient);
      const double fraction = quotient - whole;
      if (std::fabs(fraction - 0.5) > 1e-9) return whole + (fraction > 0.5 ? 1 : 0);
    }
    return Of(score);
  }
  double Centre(int k) const { return k * step + zMin; }
};

// What one pass over the scores gives: the negative ones (count and sum of squares) and the range.
struct ScoreSummary {
  int negatives = 0;
  double squares = 0;
  double low = 0, high = 0;
};

ScoreSummary Summarise(std::span<const double> scores) {
  ScoreSummary summary;
  if (scores.empty()) return summary;
  summary.low = summary.high = scores.front();
  // The negative scores are gathered without a branch (their signs follow no pattern a predictor
  // could learn), a block at a time, and their squares added in their order afterwards: the same
  // sum as adding a zero for every other score, without a long chain of additions.
  constexpr std::size_t kBlock = 256;
  std::array<double, kBlock> negative;
  for (std::size_t from = 0; from < scores.size(); from += kBlock) {
    const std::size_t to = std::min(scores.size(), from + kBlock);
    std::size_t found = 0;
    for (std::size_t i = from; i < to; ++i) {
      const double score = scores[i];
      negative[found] = score;
      found += score < 0;
      summary.low = std::min(summary.low, score);
      summary.high = std::max(score, summary.high);  // the last of equal highest, as minmax_element
    }
    for (std::size_t k = 0; k < found; ++k) summary.squares += negative[k] * negative[k];
    summary.negatives += static_cast<int>(found);
  }
  return summary;
}

// The chance component: mean 0, spread of the negative scores, twice their number as weight.
// Nothing to estimate from fewer than two negative scores.
bool EstimateChance(const ScoreSummary& summary, NormalComponent& chance) {
  chance = NormalComponent{0, 0, 2.0 * summary.negatives};
  if (summary.negatives < 2) return false;
  chance.deviation = std::sqrt(summary.squares / (summary.negatives - 1));
  return true;
}

// The likeness component: what the histogram holds above the chance component at positive scores.
NormalComponent EstimateLikeness(std::span<const double> scores, const Bins& bins,
                                 const NormalComponent& chance) {
  std::array<int, kHistogramBins> counts{};
  for (const double score : scores) ++counts[static_cast<std::size_t>(bins.QuicklyOf(score))];
  // An empty bin stays empty: less than nothing counts as nothing.
  std::array<double, kHistogramBins> histogram{};
  const double b = bins.step / chance.deviation;
  for (int k = 0; k <= kLastBin; ++k) {
    const int count = counts[static_cast<std::size_t>(k)];
    const double x = bins.Centre(k);
    if (count > 0 && x > 0) {
      const double excess = count - chance.weight * b * NormalDensity(x, chance);
      histogram[static_cast<std::size_t>(k)] = excess < 0 ? 0 : excess;
    }
  }

  double total = 0, moment = 0;
  for (int k = 0; k <= kLastBin; ++k) {
    total += histogram[static_cast<std::size_t>(k)];
    moment += bins.Centre(k) * histogram[static_cast<std::size_t>(k)];
  }
  const double mean = total > 0 ? moment / total : 0;
  double spread = 0;
  for (int k = 0; k <= kLastBin; ++k) {
    const double away = bins.Centre(k) - mean;
    spread += away * away * histogram[static_cast<std::size_t>(k)];
  }
  if (total <= 1) total = 1.1;
  double weight = static_cast<double>(scores.size()) - chance.weight;
  if (weight < 2) weight = 2;
  return NormalComponent{mean, std::sqrt(spread / (total - 1)), weight};
}


}  // namespace

double ChanceShare(double pN, double pS) {
  if (pN < kNegligible) return 0;
  if (pS < kNegligible) return 1;
  return pN / (pN + pS);
}

double LikenessScore(std::int64_t dot) { return FisherZ(dot); }

bool NarrowDotsSuffice(const FactorCoordinates& patient) {
  std::int32_t length = 0;  // at most 38 x 32768
  for (const std::int16_t value : patient) length += value < 0 ? -value : value;
  return length <= kNarrowPatientLength;
}

std::vector<double> ComputeLikenessScores(const FactorCoordinates& patient,
                                          const RemedyCoordinateTable& table, int remedyCount) {
  const int count = std::clamp(remedyCount, 0, kCoordinateRecords);
  std::vector<double> scores(static_cast<std::size_t>(count));
  if (NarrowDotsSuffice(patient)) {
    // A record read whole from its first byte: its label meets the two zeros before the patient,
    // and 40 terms cut into whole vectors.
    std::array<std::int16_t, kRecordTerms> padded{};
    std::copy(patient.begin(), patient.end(), padded.begin() + kLabelTerms);
    for (int remedy = 1; remedy <= count; ++remedy) {
      const std::uint8_t* record = table.data() + static_cast<std::size_t>(remedy - 1) * kCoordinateRecordSize;
      std::int32_t dot = 0;
      for (std::size_t j = 0; j < kRecordTerms; ++j) dot += padded[j] * ValueAt(record, j);
      scores[static_cast<std::size_t>(remedy - 1)] = FisherZ(dot);
    }
    return scores;
  }
  for (int remedy = 1; remedy <= count; ++remedy) {
    const std::uint8_t* values = RecordValues(table, remedy);
    std::int64_t dot = 0;
    for (std::size_t j = 0; j < patient.size(); ++j) {
      dot += static_cast<std::int32_t>(patient[j]) * ValueAt(values, j);
    }
    scores[static_cast<std::size_t>(remedy - 1)] = FisherZ(dot);
  }
  return scores;
}

double NormalDensity(double x, const NormalComponent& component) {
  // A component without spread has no density to speak of.
  if (!(component.deviation > 0)) return 0;
  const double t = (x - component.mean) / component.deviation;
  if (t > 10) return 0;
  return 0.39894228 * std::exp(-t * t / 2);
}

Ranking RankRemedies(std::span<const double> scores) {
  Ranking ranking;
  const Candidates best = BestTen(scores);
  ranking.rankedCount = static_cast<int>(best.count);
  for (std::size_t e = 0; e < best.count; ++e) {
    ranking.ranked[e] = RankedRemedy{static_cast<std::int16_t>(best.items[e].index + 1), 100};
  }
  if (scores.empty()) return ranking;

  const ScoreSummary summary = Summarise(scores);
  const bool chanceKnown = EstimateChance(summary, ranking.chance);
  const Bins bins(summary.low, summary.high);
  // Without a chance model or a bin width nothing says a remedy is more than chance.
  if (!chanceKnown || !(bins.step > 0)) return ranking;

  ranking.likeness = EstimateLikeness(scores, bins, ranking.chance);
  for (int e = 0; e < ranking.rankedCount; ++e) {
    RankedRemedy& entry = ranking.ranked[static_cast<std::size_t>(e)];
    const double x = bins.Centre(bins.Of(scores[static_cast<std::size_t>(entry.remedy - 1)]));
    const double pN = NormalDensity(x, ranking.chance) * ranking.chance.weight;
    const double pS = NormalDensity(x, ranking.likeness) * ranking.likeness.weight;
    entry.uncertainty = ChanceShare(pN, pS) * 100;
  }
  return ranking;
}

}  // namespace vermol
