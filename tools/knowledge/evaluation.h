#pragma once
// How well a materia medica and its factor matrix find remedies: each remedy's own picture analysed
// as a patient, and simulated patients drawn from the pictures, ranked by the program's analysis
// and, for comparison, by classical repertorisation.
#include <cstdint>
#include <random>
#include <vector>

#include "analysis/factor_data.h"
#include "questionnaire/profile.h"

namespace vermol::knowledge {

struct RecognitionRate {
  int patients = 0;
  int first = 0;      // the true remedy ranked first
  int withinTen = 0;  // the true remedy among the ten listed
  double FirstShare() const { return patients ? static_cast<double>(first) / patients : 0; }
  double WithinTenShare() const { return patients ? static_cast<double>(withinTen) / patients : 0; }
};

struct Evaluation {
  RecognitionRate selfAnalysis;
  RecognitionRate selfRepertory;
  RecognitionRate simulatedAnalysis;
  RecognitionRate simulatedRepertory;
};

// Remedy numbers (1-based) in the order classical repertorisation lists them: the sum of the
// remedy's grades over the patient's present symptoms, ties by the number of those symptoms the
// remedy has, then by remedy number. Only the first `keep` are returned.
std::vector<int> RepertoriseProfile(const SymptomProfile& patient,
                                    const std::vector<SymptomProfile>& remedies, std::size_t keep);

// A patient with a random 40 % (at least one) of the remedy's answered symptoms, present grades
// moved by -1, 0 or +1 within 1..9, absent ones kept at 0, plus two symptoms the picture leaves
// unanswered graded 1 to 9 (never symptom 14, which no analysis reads).
SymptomProfile SimulatedPatient(const SymptomProfile& remedy, std::mt19937& random);

// `data` holds the factor matrix and the coordinates of remedies 1..data.remedyCount, which are
// remedies[0..]; seeds simulated patients per remedy, seed s drawn from a generator seeded with s.
Evaluation EvaluateKnowledgeBase(const std::vector<SymptomProfile>& remedies, const FactorData& data,
                                 int seeds);

}  // namespace vermol::knowledge
