#include "knowledge/metric_training.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <span>

#include "analysis/consistency_rules.h"
#include "analysis/projection.h"
#include "analysis/ranking.h"
#include "knowledge/doubled_table.h"
#include "knowledge/monotone_answers.h"
#include "knowledge/uniform_draw.h"

namespace vermol::knowledge {

namespace {

// Centred across the axes, then scaled to unit length, row by row: the projection's last steps.
struct Normalised {
  Eigen::MatrixXd unit;
  Eigen::VectorXd length;
};

Normalised Normalise(const Eigen::MatrixXd& raw) {
  Normalised result;
  result.unit = raw.colwise() - raw.rowwise().mean();
  result.length = result.unit.rowwise().norm().cwiseMax(1e-12);
  result.unit = result.length.cwiseInverse().asDiagonal() * result.unit;
  return result;
}

// The gradient with respect to the raw rows, given the gradient with respect to the unit rows.
Eigen::MatrixXd BackThroughNormalise(const Normalised& n, const Eigen::MatrixXd& gradUnit) {
  const Eigen::VectorXd along = (gradUnit.cwiseProduct(n.unit)).rowwise().sum();
  Eigen::MatrixXd grad = gradUnit - along.asDiagonal() * n.unit;
  grad = n.length.cwiseInverse().asDiagonal() * grad;
  return grad.colwise() - grad.rowwise().mean();
}

// The remedies of the ten best cosines of one row, best first.
std::vector<int> TopTen(const Eigen::MatrixXd& cosines, Eigen::Index row) {
  std::vector<int> order(static_cast<std::size_t>(cosines.cols()));
  std::iota(order.begin(), order.end(), 0);
  const auto ten = order.begin() + std::min<std::ptrdiff_t>(kRankedRemedies, cosines.cols());
  std::partial_sort(order.begin(), ten, order.end(), [&](int a, int b) {
    const double ca = cosines(row, a), cb = cosines(row, b);
    return ca != cb ? ca > cb : a < b;
  });
  order.erase(ten, order.end());
  return order;
}

struct Patients {
  std::vector<SymptomProfile> profiles;  // completed by the consistency rules, as the analysis sees them
  std::vector<int> truth;                // remedy index
};

// Patient k of each model takes shape k of the cycle, so that no one way of answering (how much
// of the picture is told, how exactly, among how many foreign complaints) is all the training
// sees: the evaluation's own shape, a sparse and noisy one, and a full and precise one.
const PatientShape kTrainingShapes[] = {
    {},
    {.presentShare = 0.25, .gradeSpread = 2, .keynoteSpread = 3, .presentOnlyForeign = 3, .sectionForeign = {1, 1},
     .sectionOthers = {1, 2}, .noiseForeign = 4},
    {.presentShare = 0.6, .gradeSpread = 0, .keynoteSpread = 1, .presentOnlyForeign = 1, .sectionForeign = {1, 4},
     .sectionOthers = {9, 10}, .noiseForeign = 8},
};
// The shape of the held-out patients that choose the step kept: none the training draws.
constexpr PatientShape kHeldOutShape{.presentShare = 0.33, .gradeSpread = 2, .keynoteSpread = 2,
                                     .presentOnlyForeign = 4, .sectionForeign = {2, 3}, .sectionOthers = {2, 3},
                                     .noiseForeign = 3};

Patients Simulate(const std::vector<SymptomProfile>& remedies, const SymptomPopulation& population, int perRemedy,
                  std::uint32_t firstSeed, std::span<const PatientShape> shapes) {
  Patients patients;
  for (PatientModel model : kPatientModels) {
    for (int k = 0; k < perRemedy; ++k) {
      std::mt19937 random(firstSeed + static_cast<std::uint32_t>(k));
      const PatientShape& shape = shapes[static_cast<std::size_t>(k) % shapes.size()];
      for (std::size_t i = 0; i < remedies.size(); ++i) {
        SymptomProfile patient = SimulatedPatient(model, remedies[i], population, random, shape);
        ApplyConsistencyRules(patient);  // the analysis completes every patient so
        patients.profiles.push_back(patient);
        patients.truth.push_back(static_cast<int>(i));
      }
    }
  }
  return patients;
}

// One more answer to a simulated patient: the symptom, and whether it is denied or affirmed.
struct Answer {
  int patient = 0;  // row of the patient answered
  int symptom = 0;
  bool denied = true;
};

// For each patient, one denial and one affirmation of a symptom on which its ten (under the
// loadings given) disagree: some picture grades it 4 or more and another lacks it. The affirmed
// grade is that of the best-placed of the ten that has it, as the question list asks it.
std::vector<Answer> DrawAnswers(const Patients& patients, const std::vector<SymptomProfile>& remedies,
                                const Eigen::MatrixXd& cosines, std::mt19937& random,
                                std::vector<SymptomProfile>& answered) {
  std::vector<Answer> answers;
  for (std::size_t row = 0; row < patients.profiles.size(); ++row) {
    const SymptomProfile& patient = patients.profiles[row];
    const std::vector<int> ten = TopTen(cosines, static_cast<Eigen::Index>(row));
    std::vector<int> numbers;  // the ten as remedy numbers
    for (int r : ten) numbers.push_back(r + 1);
    const std::vector<int> candidates = CandidateSymptoms(patient, numbers, remedies);
    if (candidates.empty()) continue;
    for (bool denied : {true, false}) {
      const int s = candidates[static_cast<std::size_t>(Draw(random, static_cast<int>(candidates.size())))];
      SymptomProfile changed = patient;
      changed[s] = 0;
      if (!denied) {
        for (int r : ten)
          if (remedies[static_cast<std::size_t>(r)][s] > 0) {
            changed[s] = remedies[static_cast<std::size_t>(r)][s];
            break;
          }
      }
      ApplyConsistencyRules(changed);
      answers.push_back({static_cast<int>(row), s, denied});
      answered.push_back(changed);
    }
  }
  return answers;
}

// The monotone-answer term's gradient on the cosines, added into `grad` (rows: patients, then the
// answered patients in the order of `answers`); counts the pairs and those that cross the wrong way.
MonotoneCount AddMonotoneGradient(const std::vector<Answer>& answers, const std::vector<SymptomProfile>& remedies,
                        const Eigen::MatrixXd& cosines, Eigen::Index firstAnswered, double weight,
                        double margin, Eigen::MatrixXd& grad) {
  MonotoneCount count;
  for (std::size_t k = 0; k < answers.size(); ++k) {
    const Answer& answer = answers[k];
    const Eigen::Index before = answer.patient, after = firstAnswered + static_cast<Eigen::Index>(k);
    const std::vector<int> ten = TopTen(cosines, before);
    std::vector<int> having, lacking;
    for (int r : ten) {
      const int grade = remedies[static_cast<std::size_t>(r)][answer.symptom];
      if (grade >= 4) having.push_back(r);
      if (grade <= 0) lacking.push_back(r);
    }
    // A denial must move every remedy having the symptom down against every one lacking it, an
    // affirmation up: the hinge is on the difference of their moves.
    const double sign = answer.denied ? 1 : -1;
    for (int a : having)
      for (int b : lacking) {
        ++count.pairs;
        const double moveA = cosines(after, a) - cosines(before, a);
        const double moveB = cosines(after, b) - cosines(before, b);
        if (sign * (moveA - moveB) + margin <= 0) continue;
        const bool crossed = answer.denied ? (cosines(before, a) < cosines(before, b) && cosines(after, a) > cosines(after, b))
                                           : (cosines(before, a) > cosines(before, b) && cosines(after, a) < cosines(after, b));
        count.wrongWay += crossed;
        grad(after, a) += sign * weight;
        grad(before, a) -= sign * weight;
        grad(after, b) -= sign * weight;
        grad(before, b) += sign * weight;
      }
  }
  return count;
}

// The share of patients whose remedy has the best cosine.
double FirstShare(const Eigen::MatrixXd& cosines, const std::vector<int>& truth) {
  int first = 0;
  for (Eigen::Index row = 0; row < cosines.rows(); ++row) {
    Eigen::Index best = 0;
    cosines.row(row).maxCoeff(&best);
    first += best == truth[static_cast<std::size_t>(row)];
  }
  return cosines.rows() ? static_cast<double>(first) / static_cast<double>(cosines.rows()) : 0;
}

// The loss weight of each patient: the two priors' means, mixed by the proven prior's share.
Eigen::VectorXd PriorWeights(const std::vector<int>& truth, const std::vector<bool>& proven, double provenShare) {
  const double all = static_cast<double>(truth.size());
  double ofProven = 0;
  for (int t : truth) ofProven += proven[static_cast<std::size_t>(t)];
  Eigen::VectorXd weights(static_cast<Eigen::Index>(truth.size()));
  for (std::size_t i = 0; i < truth.size(); ++i)
    weights(static_cast<Eigen::Index>(i)) =
        (1 - provenShare) / all + (proven[static_cast<std::size_t>(truth[i])] && ofProven > 0 ? provenShare / ofProven : 0);
  return weights;
}

std::vector<bool> LargestPicturesOf(const std::vector<SymptomProfile>& remedies, int count) {
  std::vector<bool> proven(remedies.size(), false);
  for (int number : LargestPictures(remedies, count)) proven[static_cast<std::size_t>(number - 1)] = true;
  return proven;
}

}  // namespace

Eigen::MatrixXd TrainLoadings(const Eigen::MatrixXd& loadings, const std::vector<SymptomProfile>& remedies,
                              const SymptomPopulation& population, const TrainingOptions& options,
                              TrainingReport* report) {
  if (options.steps <= 0 || remedies.empty()) return loadings;
  const std::span<const PatientShape> shapes =
      options.shapeMixture ? std::span<const PatientShape>(kTrainingShapes) : std::span<const PatientShape>(kTrainingShapes, 1);
  const Patients patients = Simulate(remedies, population, options.patientsPerRemedy, options.firstSeed, shapes);
  const Eigen::MatrixXd x = DoubledTable(remedies);
  const double scale = std::sqrt(loadings.squaredNorm() / static_cast<double>(loadings.size()));
  Eigen::MatrixXd l = loadings / std::max(scale, 1e-300);

  const Eigen::Index n = static_cast<Eigen::Index>(patients.profiles.size());
  std::vector<SymptomProfile> rows = patients.profiles;
  std::vector<Answer> answers;
  if (options.monotoneWeight > 0) {
    std::mt19937 random(options.firstSeed ^ 0x5eedu);
    const Eigen::MatrixXd cosines =
        Normalise(DoubledTable(patients.profiles) * l).unit * Normalise(x * l).unit.transpose();
    answers = DrawAnswers(patients, remedies, cosines, random, rows);
  }
  const Eigen::MatrixXd d = DoubledTable(rows);
  const Eigen::VectorXd weights =
      PriorWeights(patients.truth, LargestPicturesOf(remedies, options.provenRemedies), options.provenShare);
  // Each answer's pairs count once per patient answered, so the term keeps its size whatever the
  // number of patients.
  const double pairWeight = options.monotoneWeight / std::max<double>(1, static_cast<double>(answers.size()));

  Patients held;
  Eigen::MatrixXd heldTable;
  if (options.validationPatients > 0) {
    held = Simulate(remedies, population, options.validationPatients, options.firstSeed + 500000,
                    std::span<const PatientShape>(&kHeldOutShape, 1));
    heldTable = DoubledTable(held.profiles);
  }
  Eigen::MatrixXd best = l;
  double bestShare = -1;
  int bestStep = 0;
  const auto check = [&](const Eigen::MatrixXd& current, int step) {
    if (heldTable.rows() == 0) return;
    const double share =
        FirstShare(Normalise(heldTable * current).unit * Normalise(x * current).unit.transpose(), held.truth);
    if (share > bestShare) bestShare = share, best = current, bestStep = step;
  };
  check(l, 0);

  Eigen::MatrixXd moment1 = Eigen::MatrixXd::Zero(l.rows(), l.cols());
  Eigen::MatrixXd moment2 = moment1;
  for (int step = 1; step <= options.steps; ++step) {
    const Normalised p = Normalise(d * l);
    const Normalised r = Normalise(x * l);
    const Eigen::MatrixXd cosines = p.unit * r.unit.transpose();
    Eigen::MatrixXd gradCosines = Eigen::MatrixXd::Zero(cosines.rows(), cosines.cols());
    // Softmax per patient, minus the one-hot truth: the loss's gradient on the logits.
    for (Eigen::Index row = 0; row < n; ++row) {
      Eigen::RowVectorXd soft = options.temperature * cosines.row(row);
      soft = (soft.array() - soft.maxCoeff()).exp();
      soft /= soft.sum();
      soft(patients.truth[static_cast<std::size_t>(row)]) -= 1;
      gradCosines.row(row) = soft * (options.temperature * weights(row));
    }
    if (!answers.empty()) {
      const MonotoneCount count =
          AddMonotoneGradient(answers, remedies, cosines, n, pairWeight, options.monotoneMargin, gradCosines);
      if (report && step == 1) report->wrongWayBefore = count;
      if (report) report->wrongWayAfter = count;
    }
    const Eigen::MatrixXd gradP = BackThroughNormalise(p, gradCosines * r.unit);
    const Eigen::MatrixXd gradR = BackThroughNormalise(r, gradCosines.transpose() * p.unit);
    const Eigen::MatrixXd grad = d.transpose() * gradP + x.transpose() * gradR;
    // Adam steps.
    constexpr double kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-12;
    moment1 = kBeta1 * moment1 + (1 - kBeta1) * grad;
    moment2 = kBeta2 * moment2 + (1 - kBeta2) * grad.cwiseProduct(grad);
    const double correction1 = 1 - std::pow(kBeta1, step), correction2 = 1 - std::pow(kBeta2, step);
    l -= options.learningRate *
         ((moment1 / correction1).array() / ((moment2 / correction2).array().sqrt() + kEpsilon)).matrix();
    if (step % std::max(1, options.validationEvery) == 0 || step == options.steps) check(l, step);
  }
  if (report) {
    report->stepKept = heldTable.rows() ? bestStep : options.steps;
    report->heldOutFirst = heldTable.rows() ? bestShare : 0;
  }
  return (heldTable.rows() ? best : l) * scale;
}

}  // namespace vermol::knowledge
