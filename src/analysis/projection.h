#pragma once
// A profile's factor coordinates: the grades doubled into presence and complement values, weighted
// through the factor matrix, centred on their mean and scaled to a length of about 10000, so that
// the scalar product of two projections divided by 100000000 is their correlation.
#include "analysis/factor_tables.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

// Symptom 14 never takes part in a projection.
inline constexpr int kSymptomLeftOut = 14;

// Any negative grade counts as unanswered. Rows with a weight of 0 contribute nothing.
FactorCoordinates ProjectProfile(const PassageMatrix& matrix, SymptomProfile profile);

// The accumulated row sums of one axis each, before rounding.
using FactorSums = std::array<double, kFactorAxes>;
// The last steps of a projection: the sums rounded, centred on their mean and scaled to a length
// of 10000. For callers that keep the sums themselves (the sums are linear in the doubled vector).
FactorCoordinates CoordinatesOfSums(const FactorSums& sums);

}  // namespace vermol
