#include "knowledge/evaluation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/analyse_profile.h"
#include "analysis/projection.h"

namespace vermol::knowledge {

namespace {

// Uniform in 0..n-1 from the raw generator, so the draws are the same with every standard library.
int Draw(std::mt19937& random, int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

void Count(RecognitionRate& rate, const std::vector<int>& listed, int remedy) {
  ++rate.patients;
  if (!listed.empty() && listed.front() == remedy) ++rate.first;
  if (std::find(listed.begin(), listed.end(), remedy) != listed.end()) ++rate.withinTen;
}

std::vector<int> AnalysedTen(const SymptomProfile& patient, const FactorData& data) {
  const Analysis analysis = RankProfile(patient, data);
  std::vector<int> listed;
  for (int e = 0; e < analysis.ranking.rankedCount; ++e) listed.push_back(analysis.ranking.ranked[e].remedy);
  return listed;
}

void Score(const SymptomProfile& patient, int remedy, const std::vector<SymptomProfile>& remedies,
           const FactorData& data, RecognitionRate& analysed, RecognitionRate& repertorised) {
  Count(analysed, AnalysedTen(patient, data), remedy);
  Count(repertorised, RepertoriseProfile(patient, remedies, kRankedRemedies), remedy);
}

}  // namespace

std::vector<int> RepertoriseProfile(const SymptomProfile& patient,
                                    const std::vector<SymptomProfile>& remedies, std::size_t keep) {
  struct Standing {
    int sum = 0;
    int covered = 0;
  };
  std::vector<Standing> standings(remedies.size());
  for (std::size_t i = 0; i < remedies.size(); ++i) {
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      if (patient[s] <= 0 || remedies[i][s] <= 0) continue;
      standings[i].sum += remedies[i][s];
      ++standings[i].covered;
    }
  }
  std::vector<int> order(remedies.size());
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Standing& x = standings[static_cast<std::size_t>(a - 1)];
    const Standing& y = standings[static_cast<std::size_t>(b - 1)];
    return x.sum != y.sum ? x.sum > y.sum : x.covered > y.covered;
  });
  order.resize(std::min(keep, order.size()));
  return order;
}

SymptomProfile SimulatedPatient(const SymptomProfile& remedy, std::mt19937& random) {
  std::vector<int> answered, foreign;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (remedy[s] >= 0)
      answered.push_back(s);
    else if (s != kSymptomLeftOut)
      foreign.push_back(s);
  }
  SymptomProfile patient;
  const int keep = std::max(1, static_cast<int>(std::lround(0.4 * static_cast<double>(answered.size()))));
  for (int k = 0; k < keep && !answered.empty(); ++k) {
    const int pick = Draw(random, static_cast<int>(answered.size()));
    const int s = answered[static_cast<std::size_t>(pick)];
    answered.erase(answered.begin() + pick);
    const int grade = remedy[s] == 0 ? 0 : std::clamp(remedy[s] + Draw(random, 3) - 1, 1, 9);
    patient[s] = static_cast<std::int8_t>(grade);
  }
  for (int k = 0; k < 2 && !foreign.empty(); ++k) {
    const int pick = Draw(random, static_cast<int>(foreign.size()));
    patient[foreign[static_cast<std::size_t>(pick)]] = static_cast<std::int8_t>(1 + Draw(random, 9));
    foreign.erase(foreign.begin() + pick);
  }
  return patient;
}

Evaluation EvaluateKnowledgeBase(const std::vector<SymptomProfile>& remedies, const FactorData& data,
                                 int seeds) {
  Evaluation evaluation;
  const int count = std::min<int>(data.remedyCount, static_cast<int>(remedies.size()));
  const std::vector<SymptomProfile> compared(remedies.begin(), remedies.begin() + count);
  for (int i = 1; i <= count; ++i)
    Score(compared[i - 1], i, compared, data, evaluation.selfAnalysis, evaluation.selfRepertory);
  for (int seed = 1; seed <= seeds; ++seed) {
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    for (int i = 1; i <= count; ++i)
      Score(SimulatedPatient(compared[i - 1], random), i, compared, data, evaluation.simulatedAnalysis,
            evaluation.simulatedRepertory);
  }
  return evaluation;
}

}  // namespace vermol::knowledge
