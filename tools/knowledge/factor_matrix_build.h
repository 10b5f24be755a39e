#pragma once
// The factor matrix of the sample data: a correspondence analysis of the doubled remedy x symptom
// table, quantised so that the program's projection of a profile is its supplementary-row projection.
#include <vector>

#include "knowledge/correspondence_analysis.h"
#include "knowledge/metric_training.h"
#include "knowledge/passage_matrix.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

struct FactorMatrix {
  std::vector<PassageRow> rows;  // 556
  CorrespondenceAxes axes;
  ProjectionBounds bounds;
  TrainingReport training;  // of the refinement, when there was one
};

// A supplementary row with doubled values d lies at sum_c (d_c / sum d) g_c on the axes, g_c the
// column's standard coordinates: its principal coordinates. The projection's final normalisation
// removes the 1 / sum d, so row c of the matrix needs m / w proportional to g_c.
struct FactorMatrixOptions {
  // Axis j is scaled by singular value^(axisPower - 1): 1 keeps principal coordinates, 0 gives
  // standard coordinates (every axis counts alike).
  double axisPower = 0.5;
  // Column c of the table is weighted by its mass^massPower before the analysis, and so is every
  // projected profile. The chi-square metric of a plain analysis (0) lets symptoms that few
  // remedies have take whole axes and pull any patient who shows them; 1 would weigh all
  // symptoms alike. In between finds the remedies of partial patients far better; once refined,
  // 0.3 did a little better than 0.5 (see README).
  double massPower = 0.3;
  // Complement columns are weighted by this factor besides their mass. In complete pictures almost
  // every cell is a 0 whose complement outweighs the few present grades, so the fit leaves them
  // out (0) and the refinement on simulated consultations gives denials the weight they earn.
  double complementWeight = 0.0;
  // Refinement of the fitted loadings on simulated consultations (needs the symptoms' pages).
  TrainingOptions training;
};

// `progress`, when given, shows the refinement's steps.
FactorMatrix BuildFactorMatrix(const std::vector<SymptomProfile>& remedies,
                               const FactorMatrixOptions& options = {}, const SymptomPopulation* population = nullptr,
                               Progress* progress = nullptr);

}  // namespace vermol::knowledge
