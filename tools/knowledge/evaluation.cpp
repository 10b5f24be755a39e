#include "knowledge/evaluation.h"

#include <algorithm>

#include "analysis/analyse_profile.h"

namespace vermol::knowledge {

namespace {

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

}  // namespace

void RatePatient(const SymptomProfile& patient, int remedy, const std::vector<SymptomProfile>& remedies,
                 const FactorData& data, MethodRates& rates) {
  Count(rates[kAnalysisMethod], AnalysedTen(patient, data), remedy);
  for (PeerMethod method : kPeerMethods)
    Count(rates[PeerIndex(method)], PeerRanking(method, patient, remedies, kRankedRemedies), remedy);
}

Evaluation EvaluateKnowledgeBase(const std::vector<SymptomProfile>& remedies, const FactorData& data,
                                 const SymptomPopulation& population, const EvaluationPlan& plan) {
  Evaluation evaluation;
  const int count = std::min<int>(data.remedyCount, static_cast<int>(remedies.size()));
  const std::vector<SymptomProfile> compared(remedies.begin(), remedies.begin() + count);
  for (int i = 1; i <= count; ++i) RatePatient(compared[i - 1], i, compared, data, evaluation.ownPicture);
  for (std::size_t m = 0; m < kPatientModels.size(); ++m) {
    for (int k = 0; k < plan.patientsPerRemedy; ++k) {
      std::mt19937 random(plan.firstSeed[m] + static_cast<std::uint32_t>(k));
      for (int i = 1; i <= count; ++i)
        RatePatient(SimulatedPatient(kPatientModels[m], compared[i - 1], population, random), i, compared, data,
                    evaluation.byModel[m]);
    }
  }
  return evaluation;
}

}  // namespace vermol::knowledge
