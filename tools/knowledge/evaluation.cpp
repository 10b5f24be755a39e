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

// Each method's ten, in the order of MethodRates.
std::array<std::vector<int>, kMethods> ListedTens(const SymptomProfile& patient,
                                                  const std::vector<SymptomProfile>& remedies, const FactorData& data) {
  std::array<std::vector<int>, kMethods> listed;
  listed[kAnalysisMethod] = AnalysedTen(patient, data);
  for (PeerMethod method : kPeerMethods)
    listed[PeerIndex(method)] = PeerRanking(method, patient, remedies, kRankedRemedies);
  return listed;
}

// Counts the patient in `rates`, and in `alsoIn` when there is one.
void RateOnce(const SymptomProfile& patient, int remedy, const std::vector<SymptomProfile>& remedies,
              const FactorData& data, MethodRates& rates, MethodRates* alsoIn) {
  const auto listed = ListedTens(patient, remedies, data);
  for (std::size_t m = 0; m < kMethods; ++m) {
    Count(rates[m], listed[m], remedy);
    if (alsoIn) Count((*alsoIn)[m], listed[m], remedy);
  }
}

}  // namespace

void RatePatient(const SymptomProfile& patient, int remedy, const std::vector<SymptomProfile>& remedies,
                 const FactorData& data, MethodRates& rates) {
  RateOnce(patient, remedy, remedies, data, rates, nullptr);
}

Evaluation EvaluateKnowledgeBase(const std::vector<SymptomProfile>& remedies, const FactorData& data,
                                 const SymptomPopulation& population, const EvaluationPlan& plan) {
  Evaluation evaluation;
  const int count = std::min<int>(data.remedyCount, static_cast<int>(remedies.size()));
  const std::vector<SymptomProfile> compared(remedies.begin(), remedies.begin() + count);
  std::vector<bool> largest(static_cast<std::size_t>(count) + 1, false);
  for (int i : LargestPictures(compared, plan.largestPictures)) largest[static_cast<std::size_t>(i)] = true;
  const auto alsoIn = [&](int i, MethodRates& rates) { return largest[static_cast<std::size_t>(i)] ? &rates : nullptr; };
  for (int i = 1; i <= count; ++i)
    RateOnce(compared[i - 1], i, compared, data, evaluation.ownPicture, alsoIn(i, evaluation.largestOwnPicture));
  for (std::size_t m = 0; m < kPatientModels.size(); ++m) {
    for (int k = 0; k < plan.patientsPerRemedy; ++k) {
      // Every remedy's patient is drawn, in order, whichever prior counts it: the same patients.
      std::mt19937 random(plan.firstSeed[m] + static_cast<std::uint32_t>(k));
      for (int i = 1; i <= count; ++i)
        RateOnce(SimulatedPatient(kPatientModels[m], compared[i - 1], population, random), i, compared, data,
                 evaluation.byModel[m], alsoIn(i, evaluation.largestByModel[m]));
    }
  }
  return evaluation;
}

}  // namespace vermol::knowledge
