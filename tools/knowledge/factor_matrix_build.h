#pragma once
// The factor matrix of the sample data: a correspondence analysis of the doubled remedy x symptom
// table, quantised so that the program's projection of a profile is its supplementary-row projection.
#include <vector>

#include "knowledge/correspondence_analysis.h"
#include "knowledge/passage_matrix.h"
#include "questionnaire/profile.h"

namespace vermol::knowledge {

struct FactorMatrix {
  std::vector<PassageRow> rows;  // 556
  CorrespondenceAxes axes;
  ProjectionBounds bounds;
};

// A supplementary row with doubled values d lies at sum_c (d_c / sum d) g_c on the axes, g_c the
// column's standard coordinates: its principal coordinates. The projection's final normalisation
// removes the 1 / sum d, so row c of the matrix needs m / w proportional to g_c. axisPower scales
// axis j by singular value^(axisPower - 1): 1 keeps principal coordinates (chi-square geometry),
// 0 gives standard coordinates (every axis counts alike).
FactorMatrix BuildFactorMatrix(const std::vector<SymptomProfile>& remedies, double axisPower = 1.0);

}  // namespace vermol::knowledge
