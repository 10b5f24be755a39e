#pragma once
// A profile's factor coordinates: the grades doubled into presence and complement values, weighted
// through the factor matrix, centred on their mean and scaled to a length of about 10000, so that
// the scalar product of two projections divided by 100000000 is their correlation.
#include "analysis/factor_tables.h"
#include "questionnaire/profile.h"

namespace vermol {

// Symptom 14 never takes part in a projection.
inline constexpr int kSymptomLeftOut = 14;

// Any negative grade counts as unanswered. Rows with a weight of 0 contribute nothing.
FactorCoordinates ProjectProfile(const PassageMatrix& matrix, SymptomProfile profile);

}  // namespace vermol
