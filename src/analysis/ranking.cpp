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

// The remedy numbers in decreasing order of score for the first `places` positions, exactly as a
// selection sort of all of them leaves them (the earliest position wins among equal scores); the
// later passes would only reorder positions nobody reads.
std::vector<std::int16_t> BestFirst(std::span<const double> scores, std::size_t places) {
  std::vector<std::int16_t> order(scores.size());
  for (std::size_t p = 0; p < order.size(); ++p) order[p] = static_cast<std::int16_t>(p + 1);
  auto scoreAt = [&](std::size_t position) { return scores[static_cast<std::size_t>(order[position] - 1)]; };
  for (std::size_t p = 0; p < places && p < order.size(); ++p) {
    std::size_t best = p;
    double bestScore = scoreAt(p);
    for (std::size_t q = p + 1; q < order.size(); ++q) {
      if (const double score = scoreAt(q); score > bestScore) {
        best = q;
        bestScore = score;
      }
    }
    if (best != p) std::swap(order[p], order[best]);
  }
  return order;
}

struct Bins {
  double zMin = 0;
  double step = 0;
  int Of(double score) const { return RoundToInt((score - zMin) / step, 0, kLastBin); }
  double Centre(int k) const { return k * step + zMin; }
};

// The chance component: mean 0, spread of the negative scores, twice their number as weight.
// Nothing to estimate from fewer than two negative scores.
bool EstimateChance(std::span<const double> scores, NormalComponent& chance) {
  int negatives = 0;
  double squares = 0;
  for (const double score : scores) {
    if (score < 0) {
      ++negatives;
      squares += score * score;
    }
  }
  chance = NormalComponent{0, 0, 2.0 * negatives};
  if (negatives < 2) return false;
  chance.deviation = std::sqrt(squares / (negatives - 1));
  return true;
}

// The likeness component: what the histogram holds above the chance component at positive scores.
NormalComponent EstimateLikeness(std::span<const double> scores, const Bins& bins,
                                 const NormalComponent& chance) {
  std::array<double, kHistogramBins> histogram{};
  for (const double score : scores) histogram[static_cast<std::size_t>(bins.Of(score))] += 1;

  const double b = bins.step / chance.deviation;
  for (int k = 0; k <= kLastBin; ++k) {
    double& bin = histogram[static_cast<std::size_t>(k)];
    const double x = bins.Centre(k);
    if (x > 0) {
      bin -= chance.weight * b * NormalDensity(x, chance);
      if (bin < 0) bin = 0;
    } else {
      bin = 0;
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

double LikenessScore(std::int64_t dot) {
  double r = static_cast<double>(dot) / kCorrelationScale;
  if (std::fabs(r) <= kNoCorrelation) return 0;
  r = std::clamp(r, -kCorrelationLimit, kCorrelationLimit);
  return std::log((1 + r) / (1 - r)) / 2;
}

std::vector<double> ComputeLikenessScores(const FactorCoordinates& patient,
                                          const RemedyCoordinateTable& table, int remedyCount) {
  std::vector<double> scores;
  scores.reserve(static_cast<std::size_t>(std::max(remedyCount, 0)));
  for (int remedy = 1; remedy <= remedyCount && remedy <= kCoordinateRecords; ++remedy) {
    const FactorCoordinates coordinates = RecordCoordinates(table, remedy);
    // Normalised vectors keep the sum within 32 bits; a foreign cache need not, so it is wider.
    std::int64_t dot = 0;
    for (std::size_t j = 0; j < coordinates.size(); ++j) {
      dot += static_cast<std::int32_t>(patient[j]) * coordinates[j];
    }
    scores.push_back(LikenessScore(dot));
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
  const std::vector<std::int16_t> order = BestFirst(scores, kRankedRemedies);
  ranking.rankedCount = static_cast<int>(std::min<std::size_t>(kRankedRemedies, order.size()));
  for (int e = 0; e < ranking.rankedCount; ++e) {
    ranking.ranked[static_cast<std::size_t>(e)] = RankedRemedy{order[static_cast<std::size_t>(e)], 100};
  }
  if (scores.empty()) return ranking;

  const bool chanceKnown = EstimateChance(scores, ranking.chance);
  const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
  const Bins bins{*low, (*high - *low) / 200};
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
