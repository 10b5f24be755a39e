#include "knowledge/metric_training.h"

#include <cmath>
#include <random>

#include "analysis/analyse_profile.h"
#include "analysis/consistency_rules.h"
#include "knowledge/doubled_table.h"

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

}  // namespace

Eigen::MatrixXd TrainLoadings(const Eigen::MatrixXd& loadings, const std::vector<SymptomProfile>& remedies,
                              const SymptomPopulation& population, const TrainingOptions& options) {
  if (options.steps <= 0 || remedies.empty()) return loadings;
  std::vector<SymptomProfile> patients;
  std::vector<int> truth;
  for (PatientModel model : kPatientModels) {
    for (int k = 0; k < options.patientsPerRemedy; ++k) {
      std::mt19937 random(options.firstSeed + static_cast<std::uint32_t>(k));
      for (std::size_t i = 0; i < remedies.size(); ++i) {
        SymptomProfile patient = SimulatedPatient(model, remedies[i], population, random);
        ApplyConsistencyRules(patient);  // the analysis completes every patient so
        patients.push_back(patient);
        truth.push_back(static_cast<int>(i));
      }
    }
  }
  const Eigen::MatrixXd d = DoubledTable(patients);
  const Eigen::MatrixXd x = DoubledTable(remedies);
  const double scale = std::sqrt(loadings.squaredNorm() / static_cast<double>(loadings.size()));
  Eigen::MatrixXd l = loadings / std::max(scale, 1e-300);
  Eigen::MatrixXd moment1 = Eigen::MatrixXd::Zero(l.rows(), l.cols());
  Eigen::MatrixXd moment2 = moment1;
  const double n = static_cast<double>(patients.size());
  for (int step = 1; step <= options.steps; ++step) {
    const Normalised p = Normalise(d * l);
    const Normalised r = Normalise(x * l);
    Eigen::MatrixXd logits = options.temperature * p.unit * r.unit.transpose();
    // Softmax per patient, minus the one-hot truth: the loss's gradient on the logits.
    for (Eigen::Index row = 0; row < logits.rows(); ++row) {
      const double top = logits.row(row).maxCoeff();
      logits.row(row) = (logits.row(row).array() - top).exp();
      logits.row(row) /= logits.row(row).sum();
      logits(row, truth[static_cast<std::size_t>(row)]) -= 1;
    }
    const Eigen::MatrixXd gradLogits = logits * (options.temperature / n);
    const Eigen::MatrixXd gradP = BackThroughNormalise(p, gradLogits * r.unit);
    const Eigen::MatrixXd gradR = BackThroughNormalise(r, gradLogits.transpose() * p.unit);
    const Eigen::MatrixXd grad = d.transpose() * gradP + x.transpose() * gradR;
    // Adam steps.
    constexpr double kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-12;
    moment1 = kBeta1 * moment1 + (1 - kBeta1) * grad;
    moment2 = kBeta2 * moment2 + (1 - kBeta2) * grad.cwiseProduct(grad);
    const double correction1 = 1 - std::pow(kBeta1, step), correction2 = 1 - std::pow(kBeta2, step);
    l -= options.learningRate *
         ((moment1 / correction1).array() / ((moment2 / correction2).array().sqrt() + kEpsilon)).matrix();
  }
  return l * scale;
}

}  // namespace vermol::knowledge
