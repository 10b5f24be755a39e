#pragma once
// Refines the factor loadings on simulated consultations: the analysis ranks remedies by the
// cosine of the patient's and the remedy's centred projections, so the loadings are moved, by
// gradient steps on a softmax ranking loss, towards ranking each simulated patient's remedy first.
// The patients come from every patient model, on seeds of their own that the evaluation never uses.
#include <Eigen/Dense>
#include <cstdint>
#include <vector>

#include "knowledge/patient_models.h"
#include "questionnaire/profile.h"

namespace vermol::knowledge {

struct TrainingOptions {
  int steps = 100;  // 0: no training
  int patientsPerRemedy = 12;
  std::uint32_t firstSeed = 1000;
  double temperature = 16;   // softmax sharpness on the cosines
  double learningRate = 0.01;  // relative to the loadings' root mean square
};

// loadings: 556 x 38, the projection's m / w up to a common factor. Returns the refined loadings;
// rows that no profile reaches stay as they were.
Eigen::MatrixXd TrainLoadings(const Eigen::MatrixXd& loadings, const std::vector<SymptomProfile>& remedies,
                              const SymptomPopulation& population, const TrainingOptions& options);

}  // namespace vermol::knowledge
