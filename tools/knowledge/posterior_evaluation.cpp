/*
 * Builds groups of patients whose remedy is known, measures how well a posterior model's
 * probabilities fit them, and tunes the model's numbers to fit better. PosteriorPatients supplies
 * the groups, and MeasurePosterior runs a group through the tables and gathers the outcome in a
 * Reliability. FitPosterior repeats that measurement for every trial model through MeanLoss and
 * keeps a trial only when the loss falls. The groups stay the same throughout a fit, so the losses
 * of two trials can be compared directly.
 */
#include "knowledge/posterior_evaluation.h"

#include <algorithm>
#include <cmath>

#include "knowledge/classical_cases.h"
#include "knowledge/parallel_chunks.h"

namespace vermol::knowledge {

std::vector<PatientGroup> PosteriorPatients(const KnowledgeBase& base, int perRemedy, std::uint32_t firstSeed,
                                            const std::vector<RemedySource>& cases) {
  std::vector<PatientGroup> groups;
  const SymptomPopulation population = DescribeSymptoms(base.remedies, base.pageOfSymptom);
  for (PatientModel model : kPatientModels) {
    PatientGroup group{std::string(ModelName(model)), {}};
    for (int k = 0; k < perRemedy; ++k) {
      // One generator serves a whole pass over the remedies, so a remedy's patient depends on the
      // remedies drawn before it. Each model starts again from the same seeds.
      std::mt19937 random(firstSeed + static_cast<std::uint32_t>(k));
      for (std::size_t i = 0; i < base.remedies.size(); ++i)
        group.patients.push_back(
            KnownPatient{SimulatedPatient(model, base.remedies[i], population, random), static_cast<int>(i) + 1});
    }
    groups.push_back(std::move(group));
  }
  for (const CaseVariant& variant : kCaseVariants) {
    if (cases.empty()) break;
    PatientGroup group{"classical cases, " + VariantName(variant), {}};
    for (const RemedySource& source : cases)
      group.patients.push_back(KnownPatient{CaseProfile(source, variant, base.pageOfSymptom),
                                            CaseRemedy(source, base.materiaMedica, base.factors.remedyCount)});
    groups.push_back(std::move(group));
  }
  return groups;
}

void Reliability::Count(std::span<const double> probabilities, int remedy) {
  const auto top = std::max_element(probabilities.begin(), probabilities.end());  // the earliest of equals
  const int leader = static_cast<int>(top - probabilities.begin()) + 1;
  const double truth = probabilities[static_cast<std::size_t>(remedy - 1)];
  // Ranks the true remedy with equal probabilities ordered by number, the same rule max_element
  // applies to the leader. With 0.4, 0.4, 0.2 and remedy 2 the leader is 1 and one remedy is
  // above: not first, but within ten.
  int above = 0;
  for (std::size_t r = 0; r < probabilities.size(); ++r)
    above += probabilities[r] > truth || (probabilities[r] == truth && static_cast<int>(r) + 1 < remedy);
  ++patients;
  first += leader == remedy;
  withinTen += above < 10;
  // The floor keeps the logarithm finite for a probability of 0 and limits one patient's loss to
  // about 691.
  logLoss -= std::log(std::max(truth, 1e-300));
  // A probability of exactly 1 would index one past the last bin, so it is put into the last.
  const int bin = std::min(kReliabilityBins - 1, static_cast<int>(*top * kReliabilityBins));
  ++binPatients[static_cast<std::size_t>(bin)];
  binRight[static_cast<std::size_t>(bin)] += leader == remedy;
  binProbability[static_cast<std::size_t>(bin)] += *top;
}

double Reliability::CalibrationError() const {
  double error = 0;
  for (int b = 0; b < kReliabilityBins; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (binPatients[i] == 0) continue;
    // Equals the bin's share of patients times the gap between its mean probability and its hit
    // rate. Ten of 20 patients with probabilities summing to 7 and 5 right give 2 / 20 = 0.1, the
    // same as 0.5 x |0.7 - 0.5|.
    error += std::abs(binProbability[i] - binRight[i]) / std::max(patients, 1);
  }
  return error;
}

Reliability MeasurePosterior(const PosteriorTables& tables, const PatientGroup& group, std::span<const double> logPrior) {
  Reliability reliability;
  for (const KnownPatient& patient : group.patients) {
    // Leaves out patients whose remedy has no finite log prior, as with a prior of zero. An empty
    // prior skips this test and counts everyone.
    if (!logPrior.empty() && !std::isfinite(logPrior[static_cast<std::size_t>(patient.remedy - 1)])) continue;
    reliability.Count(tables.Probabilities(patient.profile, logPrior), patient.remedy);
  }
  return reliability;
}

namespace {

constexpr double kCalibrationWeight = 1.0;
constexpr double kExcessWeight = 2.0, kCalibrationMargin = 0.04;

double MeanLoss(const KnowledgeBase& base, const std::vector<PatientGroup>& groups, const PosteriorModel& model,
                int threads) {
  const PosteriorTables tables(base.remedies, base.pageOfSymptom, model);
  // The log loss alone leaves the probability overconfident where one kind of patient is far from
  // the model (keynotes among many common complaints); the worst calibration error counts too.
  std::vector<Reliability> measured(groups.size());
  // Each group writes its own slot and the sums below run in group order, so the loss does not
  // vary with the number of threads.
  ForEachChunk(static_cast<int>(groups.size()), threads, [&](int g, int) {
    measured[static_cast<std::size_t>(g)] = MeasurePosterior(tables, groups[static_cast<std::size_t>(g)]);
  });
  // Every group's calibration error above the goal's margin counts as well: the worst alone lets
  // the fit trade a group under the goal away for the worst one.
  double loss = 0, worst = 0, excess = 0;
  // Calibration errors of 0.10 and 0.05 give a worst of 0.10 and an excess of 0.06 + 0.01 = 0.07,
  // adding 0.10 + 2 x 0.07 = 0.24 to the mean log loss.
  for (const Reliability& reliability : measured) {
    loss += reliability.MeanLogLoss();
    worst = std::max(worst, reliability.CalibrationError());
    excess += std::max(0.0, reliability.CalibrationError() - kCalibrationMargin);
  }
  return loss / std::max<double>(1, static_cast<double>(groups.size())) + kCalibrationWeight * worst +
         kExcessWeight * excess;
}

}  // namespace

// Coordinate descent: one number at a time is moved up, then down, for as long as the loss falls,
// and its step is reduced before the next round. `report` gets the starting model and then each
// improvement.
PosteriorModel FitPosterior(const KnowledgeBase& base, const std::vector<PatientGroup>& groups, PosteriorModel start,
                            int rounds, const std::function<void(const PosteriorModel&, double)>& report,
                            int threads) {
  // Each number with its step and bounds; additive steps for logits and shares, multiplicative for
  // the rest. Every kind's law has its own.
  struct Knob {
    // Returns a reference into whichever model it is given, so one knob serves every trial copy.
    std::function<double&(PosteriorModel&)> field;
    double step;
    bool multiply;
    double low, high;
  };
  std::vector<Knob> knobs{{[](PosteriorModel& m) -> double& { return m.presenceBase; }, 0.5, false, -6, 6},
                          {[](PosteriorModel& m) -> double& { return m.presenceSlope; }, 0.1, false, -1, 2},
                          {[](PosteriorModel& m) -> double& { return m.denialFloor; }, 1.6, true, 1e-4, 0.9},
                          {[](PosteriorModel& m) -> double& { return m.gradeNoise; }, 1.4, true, 0.1, 50},
                          {[](PosteriorModel& m) -> double& { return m.foreignRate; }, 1.6, true, 1e-4, 5},
                          {[](PosteriorModel& m) -> double& { return m.spontaneous; }, 1.4, true, 1e-3, 0.999},
                          {[](PosteriorModel& m) -> double& { return m.walkedPage; }, 1.4, true, 1e-3, 0.999},
                          {[](PosteriorModel& m) -> double& { return m.temper; }, 1.15, true, 0.2, 20},
                          {[](PosteriorModel& m) -> double& { return m.walkedTemper; }, 1.6, true, 0.05, 20}};
  for (std::size_t k = 0; k < start.kinds.size(); ++k) {
    // Captures the index by value, because the knobs are used long after this loop's variable is
    // gone.
    const auto kind = [k](PosteriorModel& m) -> PatientKind& { return m.kinds[k]; };
    knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).share; }, 0.1, false, 0.001, 0.95});
    // The starting value decides which law is tuned. A kind with keynotes keeps that form during
    // the fit, since its lower bound of 0.2 stops the number from reaching 0.
    if (start.kinds[k].keynotes > 0) {
      knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).keynotes; }, 1.4, true, 0.2, 30});
    } else {
      knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).presenceBase; }, 0.5, false, -6, 6});
      knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).presenceSlope; }, 0.1, false, -1, 2});
    }
    knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).gradeNoise; }, 1.4, true, 0.1, 50});
    knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).foreignRate; }, 1.6, true, 1e-4, 20});
    knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).spontaneous; }, 1.4, true, 1e-3, 0.999});
    knobs.push_back({[kind](PosteriorModel& m) -> double& { return kind(m).temper; }, 1.15, true, 0.2, 20});
  }
  PosteriorModel best = start;
  double bestLoss = MeanLoss(base, groups, best, threads);
  report(best, bestLoss);
  std::vector<double> steps(knobs.size());
  for (std::size_t k = 0; k < knobs.size(); ++k) steps[k] = knobs[k].step;
  for (int round = 0; round < rounds; ++round) {
    bool moved = false;
    for (std::size_t k = 0; k < knobs.size(); ++k) {
      const Knob& knob = knobs[k];
      for (int direction : {1, -1}) {
        bool better = true;
        while (better) {
          PosteriorModel trial = best;
          double& value = knob.field(trial);
          value = knob.multiply ? (direction > 0 ? value * steps[k] : value / steps[k]) : value + direction * steps[k];
          // At a bound the trial equals the best model, brings no gain and so ends the walk in
          // that direction.
          value = std::clamp(value, knob.low, knob.high);
          const double loss = MeanLoss(base, groups, trial, threads);
          // The margin stops the walk when gains become negligible.
          better = loss < bestLoss - 1e-6;
          if (better) {
            best = trial, bestLoss = loss, moved = true;
            report(best, bestLoss);
          }
        }
      }
      // The square root halves a multiplicative step on the log scale, 1.4 to 1.18 to 1.09, as
      // halving does for an additive one, 0.5 to 0.25.
      steps[k] = knob.multiply ? std::sqrt(steps[k]) : steps[k] / 2;
    }
    // A round without a move ends the fit only from the fourth on; before that the steps may just
    // have been too coarse, and smaller ones can still gain.
    if (!moved && round > 2) break;
  }
  return best;
}

}  // namespace vermol::knowledge
