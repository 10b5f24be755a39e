#pragma once
// Monotone answers: one more answer should move remedies the way it speaks. Take two of the ten
// remedies a method lists for a patient, A whose picture has a symptom (grade 4 or more) and B
// whose picture lacks it (0 or unanswered), the patient not yet asked about it. When the patient
// denies the symptom (answers 0), A should not rise above B; when the patient has it, B should not
// rise above A. The share of such pairs that move the wrong way is measured for the program's
// analysis and for each peer method, on the simulated patients of every model.
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/factor_data.h"
#include "knowledge/evaluation.h"
#include "knowledge/patient_models.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

// Where every remedy stands in one method's ranking of one patient: a total order, best first.
class Standing {
 public:
  // Every remedy number 1..n once, best first.
  static Standing FromOrder(std::vector<int> order);
  const std::vector<int>& Order() const { return order_; }
  // The first ten (fewer when there are fewer remedies).
  std::vector<int> Ten() const;
  bool Above(int a, int b) const { return place_[static_cast<std::size_t>(a)] < place_[static_cast<std::size_t>(b)]; }

 private:
  std::vector<int> order_;
  std::vector<int> place_;  // by remedy number, element 0 unused
};

// The program's analysis through RankProfile: its ten in the order it lists them, then the other
// remedies by their likeness scores, equal scores by remedy number. `data` covers remedies 1..n.
Standing AnalysisStanding(const SymptomProfile& patient, const FactorData& data);
// The method of MethodRates' index `method` (kAnalysisMethod or PeerIndex(...)); the peer methods
// rank all of `remedies`, their ties broken as they break them.
Standing MethodStanding(std::size_t method, const SymptomProfile& patient, const std::vector<SymptomProfile>& remedies,
                        const FactorData& data);

// The symptoms worth asking of a patient about a ten: unanswered (never symptom 14), graded 4 or
// more by at least one of the ten pictures and lacked (0 or unanswered) by at least one.
std::vector<int> CandidateSymptoms(const SymptomProfile& patient, const std::vector<int>& ten,
                                   const std::vector<SymptomProfile>& remedies);
// The grade the patient who has the symptom gives it: that of the best placed of the ten whose
// picture has it (4 or more).
int AffirmedGrade(const Standing& before, int symptom, const std::vector<SymptomProfile>& remedies);

struct CrossingCount {
  long long pairs = 0;
  long long wrongWay = 0;
  double Share() const { return pairs ? static_cast<double>(wrongWay) / static_cast<double>(pairs) : 0; }
};
struct MonotoneCounts {
  CrossingCount denial, affirmation;
};

// Over the pairs (A, B) of before's ten with A's picture grading `symptom` 4 or more and B's
// lacking it: denial counts those where B stood above A and A now stands above B; affirmation
// those where A stood above B and B now stands above A.
void CountDenial(const Standing& before, const Standing& after, int symptom,
                 const std::vector<SymptomProfile>& remedies, CrossingCount& count);
void CountAffirmation(const Standing& before, const Standing& after, int symptom,
                      const std::vector<SymptomProfile>& remedies, CrossingCount& count);

// One patient and one method: up to three candidate symptoms, drawn (without repeats, uniformly)
// from a generator seeded with std::seed_seq{patientSeed, remedy}, are denied and affirmed in
// turn. Every method draws from the same sequence, so methods with the same candidates are asked
// the same symptoms.
inline constexpr int kAskedPerPatient = 3;
void CountMonotoneAnswers(std::size_t method, const SymptomProfile& patient, std::uint32_t patientSeed, int remedy,
                          const std::vector<SymptomProfile>& remedies, const FactorData& data, MonotoneCounts& counts);

// Over the simulated patients of every model, drawn as EvaluateKnowledgeBase draws them (patient k
// of model m from the generator seeded plan.firstSeed[m] + k, which is its patient seed), every
// remedy alike; by method, in the order of MethodRates. On plan.threads threads; `progress`, when
// given, counts the patients.
std::array<MonotoneCounts, kMethods> MeasureMonotoneAnswers(const std::vector<SymptomProfile>& remedies,
                                                            const FactorData& data,
                                                            const SymptomPopulation& population,
                                                            const EvaluationPlan& plan, Progress* progress = nullptr);

}  // namespace vermol::knowledge
