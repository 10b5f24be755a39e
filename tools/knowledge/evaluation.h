#pragma once
// How well a materia medica and its factor matrix find remedies: each remedy's own picture analysed
// as a patient, and simulated patients of every model, ranked by the program's analysis and, on
// the same patients, by the peer methods. Two priors over the remedies: every remedy alike, and
// the well-proven ones (the largest pictures) alone, counted on the same patients.
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/factor_data.h"
#include "knowledge/patient_models.h"
#include "knowledge/peer_rankings.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

struct RecognitionRate {
  int patients = 0;
  int first = 0;      // the true remedy ranked first
  int withinTen = 0;  // the true remedy among the ten listed
  double FirstShare() const { return patients ? static_cast<double>(first) / patients : 0; }
  double WithinTenShare() const { return patients ? static_cast<double>(withinTen) / patients : 0; }
};

// The program's analysis first, then the peer methods in their order.
inline constexpr std::size_t kMethods = 1 + kPeerMethods.size();
using MethodRates = std::array<RecognitionRate, kMethods>;
inline constexpr std::size_t kAnalysisMethod = 0;
constexpr std::size_t PeerIndex(PeerMethod method) { return 1 + static_cast<std::size_t>(method); }

struct EvaluationPlan {
  int patientsPerRemedy = 5;
  // Patient k (0-based) of every remedy under model m comes from a generator seeded firstSeed[m] + k,
  // the remedies taken in order.
  std::array<std::uint32_t, kPatientModels.size()> firstSeed{1, 1, 1, 1};
  int largestPictures = 60;  // the second prior: the remedies of LargestPictures(remedies, this)
  int threads = 0;           // 0: one per core; the counts are the same for any number
};

class Progress;

// Adds b's counts to a's.
void AddRates(MethodRates& a, const MethodRates& b);

struct Evaluation {
  MethodRates ownPicture;  // every remedy alike
  std::array<MethodRates, kPatientModels.size()> byModel;
  // The same counts over the patients of the largest pictures only.
  MethodRates largestOwnPicture;
  std::array<MethodRates, kPatientModels.size()> largestByModel;
};

// Counts one patient whose remedy is known (1-based) for every method. `data` holds the factor
// matrix and the coordinates of remedies 1..data.remedyCount, which are remedies[0..].
void RatePatient(const SymptomProfile& patient, int remedy, const std::vector<SymptomProfile>& remedies,
                 const FactorData& data, MethodRates& rates);

// Every remedy's own picture and the simulated patients of every model, under both priors.
// `progress`, when given, counts the patients ranked.
Evaluation EvaluateKnowledgeBase(const std::vector<SymptomProfile>& remedies, const FactorData& data,
                                 const SymptomPopulation& population, const EvaluationPlan& plan,
                                 Progress* progress = nullptr);

// Patient k (0-based) of every remedy under model m, drawn from the generator seeded
// plan.firstSeed[m] + k with the remedies taken in order, as the evaluation draws them.
struct SimulatedDraw {
  SymptomProfile patient;
  int remedy = 0;  // 1-based
  std::size_t model = 0;
  std::uint32_t seed = 0;  // the generator's
};
std::vector<SimulatedDraw> DrawEvaluationPatients(const std::vector<SymptomProfile>& remedies,
                                                  const SymptomPopulation& population, const EvaluationPlan& plan);

}  // namespace vermol::knowledge
