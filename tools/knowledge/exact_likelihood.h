#pragma once
// The exact chance of a simulated patient's answers under each remedy, for the model that drew
// them: the patient models are ours, so their likelihoods are known draw for draw. The first place
// of the posterior they give (every remedy alike, or a prior) is the ceiling no ranking can pass on
// that model's patients, on average.
#include <span>
#include <vector>

#include "knowledge/patient_models.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

// ln P(answers | remedy i) at i-1 for every remedy, -infinity where the model could not have drawn
// them from that picture. `population` and `shape` as the patients were drawn with.
std::vector<double> ExactLogLikelihoods(PatientModel model, const SymptomProfile& patient,
                                        std::span<const SymptomProfile> remedies, const SymptomPopulation& population,
                                        const PatientShape& shape = {});

// The chance that drawing `weights.size()` items one at a time, each with a chance proportional to
// its weight among those left (of `total` weight in all, these included), takes exactly these.
double WeightedSetChance(std::span<const double> weights, double total);

}  // namespace vermol::knowledge
