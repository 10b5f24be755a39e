#pragma once
// How good the probabilistic second opinion is, and fitting its few numbers: simulated patients of
// every model and the classical cases, each with its true remedy, ranked by the posterior; the
// first remedy's probability set against how often it is right (the reliability table).
#include <array>
#include <string>
#include <vector>

#include "analysis/posterior.h"
#include <functional>
#include <span>

#include "knowledge/knowledge_base.h"
#include "knowledge/materia_medica_source.h"
#include "knowledge/patient_models.h"

namespace vermol::knowledge {

struct KnownPatient {
  SymptomProfile profile;
  int remedy = 0;  // 1-based
};

struct PatientGroup {
  std::string name;
  std::vector<KnownPatient> patients;
};

// Patients k = 0..perRemedy-1 of every remedy under each model, from seeds firstSeed + k, as the
// evaluation draws them (one group per model), then the classical cases in their six variants
// (one group per variant) when `cases` is not empty.
std::vector<PatientGroup> PosteriorPatients(const KnowledgeBase& base, int perRemedy, std::uint32_t firstSeed,
                                            const std::vector<RemedySource>& cases);

inline constexpr int kReliabilityBins = 10;

struct Reliability {
  int patients = 0, first = 0, withinTen = 0;
  double logLoss = 0;  // summed -ln P(true remedy)
  std::array<int, kReliabilityBins> binPatients{}, binRight{};
  std::array<double, kReliabilityBins> binProbability{};  // summed first probabilities
  void Count(std::span<const double> probabilities, int remedy);
  // The expected calibration error of the first remedy's probability: over the bins, weighted by
  // their patients, how far the mean probability lies from the share that is right.
  double CalibrationError() const;
  double MeanLogLoss() const { return patients ? logLoss / patients : 0; }
};

Reliability MeasurePosterior(const PosteriorTables& tables, const PatientGroup& group,
                             std::span<const double> logPrior = {});

// Coordinate search of the model's numbers on the mean log loss over the groups (each group
// weighing alike, measured on up to `threads` threads, alike on any number); `report` is told of
// every improvement.
PosteriorModel FitPosterior(const KnowledgeBase& base, const std::vector<PatientGroup>& groups, PosteriorModel start,
                            int rounds, const std::function<void(const PosteriorModel&, double)>& report,
                            int threads = 1);

}  // namespace vermol::knowledge
