/*
 * Scores every remedy against one patient by a simple formula and returns the remedy numbers in
 * falling order of score. PeerRanking fills the scores, and for the sum of grades a count of
 * matched symptoms, then BestFirst sorts them. The other methods leave that count at 0, so their
 * ties fall through to the remedy number.
 */
#include "knowledge/peer_rankings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "knowledge/patient_models.h"

namespace vermol::knowledge {

namespace {

std::vector<int> BestFirst(const std::vector<double>& score, const std::vector<int>& tieBreak, std::size_t keep) {
  std::vector<int> order(score.size());
  std::iota(order.begin(), order.end(), 1);
  // The numbers start in ascending order and the sort is stable, which settles full ties by the
  // lower remedy number.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const auto x = static_cast<std::size_t>(a - 1), y = static_cast<std::size_t>(b - 1);
    return score[x] != score[y] ? score[x] > score[y] : tieBreak[x] > tieBreak[y];
  });
  order.resize(std::min(keep, order.size()));
  return order;
}

double Grade(std::int8_t grade) { return grade > 0 ? grade : 0; }

}  // namespace

std::string_view MethodName(PeerMethod method) {
  switch (method) {
    case PeerMethod::kSumOfGrades: return "sum of grades";
    case PeerMethod::kRarityWeighted: return "rarity-weighted";
    case PeerMethod::kCosine: return "cosine";
  }
  return "";
}

std::vector<int> PeerRanking(PeerMethod method, const SymptomProfile& patient,
                             const std::vector<SymptomProfile>& remedies, std::size_t keep) {
  std::vector<double> score(remedies.size(), 0.0);
  std::vector<int> covered(remedies.size(), 0);
  std::array<double, kMaxSymptoms + 1> rarity{};
  if (method == PeerMethod::kRarityWeighted) {
    const auto having = RemediesHaving(remedies);
    // A symptom that all remedies have gets log(1) = 0 and no longer influences the ranking.
    for (std::size_t s = 1; s < having.size(); ++s)
      if (having[s] > 0) rarity[s] = std::log(static_cast<double>(remedies.size()) / having[s]);
  }
  for (std::size_t i = 0; i < remedies.size(); ++i) {
    const SymptomProfile& remedy = remedies[i];
    double remedyNorm = 0;
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      if (patient[s] < 0) continue;
      const double p = patient[s], r = Grade(remedy[s]);
      switch (method) {
        case PeerMethod::kSumOfGrades:
          if (p > 0 && r > 0) score[i] += r, ++covered[i];
          break;
        case PeerMethod::kRarityWeighted: score[i] += p * r * rarity[static_cast<std::size_t>(s)]; break;
        case PeerMethod::kCosine:
          score[i] += p * r;
          // A denied symptom adds nothing to the product but still lengthens the remedy. For
          // patient grades 5 and 0, a remedy with 5 and 5 scores 25 / 7.07 = 3.54, one with 5 and
          // 0 scores 25 / 5 = 5.
          remedyNorm += r * r;
          break;
      }
    }
    // The patient's own length is common to every remedy and changes no order.
    if (method == PeerMethod::kCosine) score[i] = remedyNorm > 0 ? score[i] / std::sqrt(remedyNorm) : 0;
  }
  return BestFirst(score, covered, keep);
}

}  // namespace vermol::knowledge
