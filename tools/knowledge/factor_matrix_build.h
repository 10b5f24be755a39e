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
struct FactorMatrixOptions {
  double axisPower = 1.0;
  // The projection centres the 38 values of a profile on their mean, which takes away the part of
  // the profile along (1, ..., 1). With this option 37 axes are kept and turned (a reflection)
  // into the 38 values that always sum to 0, so the centring changes nothing and the correlation
  // of two projections is the cosine of their 37-axis coordinates.
  bool zeroSumAxes = false;
};
// The reflection that maps the last axis onto (1, ..., 1) / sqrt(38) and is its own inverse.
Eigen::MatrixXd ZeroSumRotation();
FactorMatrix BuildFactorMatrix(const std::vector<SymptomProfile>& remedies, const FactorMatrixOptions& options = {});

}  // namespace vermol::knowledge
