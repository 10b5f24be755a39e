#pragma once
// Refines the factor loadings on simulated consultations: the analysis ranks remedies by the
// cosine of the patient's and the remedy's centred projections, so the loadings are moved, by
// gradient steps on a softmax ranking loss, towards ranking each simulated patient's remedy first.
// The patients come from every patient model, on seeds of their own that the evaluation never uses.
//
// Two priors share the loss: every remedy alike, and the well-proven remedies (the largest
// pictures), which a practice sees far more often; ranking well under only the first pays for
// favouring thin pictures. A second term keeps answers monotone: a patient's denial of a symptom
// must not lift, among the ten, a remedy that has it over one that lacks it, nor an affirmation
// lift one that lacks it. Patients may answer in a mixture of shapes, and the step kept is the one
// that ranks best on patients of a shape the training never sees.
#include <Eigen/Dense>
#include <cstdint>
#include <vector>

#include "knowledge/patient_models.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

class Progress;

// The groups the refinement counts and weighs by, under each prior: the patient models, the
// case-like shape, then (for fixed patients only) the six ways of putting a literature case and
// the remedies' own pictures. The case ways count under every remedy alike only, as tables do.
inline constexpr int kCaseLikeGroup = static_cast<int>(kPatientModels.size());
inline constexpr int kCaseWayGroups = 6;
constexpr int CaseWayGroup(int way) { return kCaseLikeGroup + 1 + way; }
inline constexpr int kOwnPictureGroup = CaseWayGroup(kCaseWayGroups);
inline constexpr int kTrainingGroups = kOwnPictureGroup + 1;

// A patient given to the refinement as it is. Fixed patients replace the simulated ones and are
// also the ones that choose the step kept, each group weighing alike: an upper bound, trained on
// the very patients a table is measured on, never a recipe to ship.
struct FixedPatient {
  SymptomProfile profile;  // as answered; the consistency rules are applied as the analysis applies them
  int remedy = 0;          // 0-based
  int group = 0;           // as above
};

struct TrainingOptions {
  int steps = 150;  // 0: no training
  int patientsPerRemedy = 24;
  std::uint32_t firstSeed = 1000;
  double temperature = 24;     // softmax sharpness on the cosines
  double learningRate = 0.01;  // relative to the loadings' root mean square
  int provenRemedies = 60;     // the well-proven remedies: this many of the largest pictures
  double provenShare = 0.4;    // their prior's share of the loss (0: every remedy alike only)
  double monotoneWeight = 22;  // weight of the monotone-answer term (0: none)
  double monotoneMargin = 0;   // wanted room, in cosine, between the moves of the two remedies
  bool shapeMixture = true;    // patients answer in several shapes, not only the evaluation's
  int validationPatients = 2;  // per remedy and model, of the held-out shape (0: keep the last step)
  int validationEvery = 10;    // steps between two checks on them
  int threads = 0;             // 0: one per core; the result is the same for any number
  double provenTemperature = 0;  // the softmax sharpness for the well-proven remedies' patients (0: temperature)
  int caseLikePatients = 24;     // per remedy, shaped as literature cases without their keynotes (0: none)
  int provenPatients = 0;        // more per well-proven remedy and model, for their prior alone
  // At each check on the held-out patients, the weight of each model under each prior grows by
  // exp(trailRate x the points it trails the best peer there, first and within the ten), or
  // shrinks where it leads; 0 keeps the weights fixed.
  double trailRate = 0;
  bool keepLeastTrail = false;  // keep the step that trails the best peers least on them, not the most first
  double trailBound = 4;        // the reweighting keeps each weight within [1 / bound, bound] of the mean
  std::vector<FixedPatient> fixedPatients;  // empty: simulated patients
};

// Answers to the training patients and the pairs of their ten that the answers separate.
struct MonotoneCount {
  int pairs = 0;
  int wrongWay = 0;  // pairs whose order the answer turned the wrong way
};

struct TrainingReport {
  int stepKept = 0;
  double heldOutFirst = 0;  // share of held-out patients whose remedy comes first at that step
  double heldOutTrail = 0;  // points trailed behind the best peer there, summed over models, priors, first and ten
  MonotoneCount wrongWayBefore, wrongWayAfter;  // at the first and the last step
};

// loadings: 556 x 38, the projection's m / w up to a common factor. Returns the refined loadings;
// rows that no profile reaches stay as they were.
Eigen::MatrixXd TrainLoadings(const Eigen::MatrixXd& loadings, const std::vector<SymptomProfile>& remedies,
                              const SymptomPopulation& population, const TrainingOptions& options,
                              TrainingReport* report = nullptr, Progress* progress = nullptr);

}  // namespace vermol::knowledge
