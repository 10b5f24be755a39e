#include "analysis/posterior.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vermol {

namespace {

constexpr int kLeftOut = 14;
  // a patient datum no comparison reads

double Logistic(double x) { return 1 / (1 + std::exp(-x)); }

}  // namespace

// Fitted by `vermol-tool evaluate --fit-posterior 8 --seeds 2 --present-seed 1000` on seeds of
// their own (1000 and up, two patients per remedy and model) and the classical cases: the mean log
// loss of the true remedy, plus the worst calibration error of a group.
PosteriorModel FittedPosteriorModel() {
  PosteriorModel model;
  model.presenceBase = -2.707;
  model.presenceSlope = 0.294;
  model.denialFloor = 0.4064;
  model.gradeNoise = 1.409;
  model.foreignRate = 0.1105;
  model.spontaneous = 0.999;
  model.walkedPage = 0.001;
  model.temper = 1.049;
  model.walkedTemper = 0.594;
  model.crowdShare = 0.415;
  model.crowdForeignRate = 0.8141;
  return model;
}

PosteriorTables::PosteriorTables(std::span<const SymptomProfile> pictures, std::span<const int> pageOfSymptom,
                                 const PosteriorModel& model)
    : pictures_(pictures.size()), walkedSharpness_(1 / model.walkedTemper), page_(kMaxSymptoms + 1, 0),
      foreign_(kMaxSymptoms + 1, 0.0) {
  std::array<int, kMaxSymptoms + 1> having{};
  for (std::size_t r = 0; r < pictures.size(); ++r) {
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      if (s == kLeftOut || pictures[r][s] <= 0) continue;
      pictures_[r].push_back(Entry{static_cast<std::int16_t>(s), pictures[r][s]});
      ++having[static_cast<std::size_t>(s)];
    }
  }
  for (std::size_t s = 1; s < pageOfSymptom.size() && s <= kMaxSymptoms; ++s) page_[s] = pageOfSymptom[s];
  const double remedies = std::max<double>(1, static_cast<double>(pictures.size()));
  std::array<double, 10>& presence = presence_;
  std::array<std::array<double, 10>, 10> gradeGiven{};  // [picture][answer], answers 1..9
  for (int g = 1; g <= 9; ++g) {
    presence[static_cast<std::size_t>(g)] =
        (1 - model.denialFloor) * Logistic(model.presenceBase + model.presenceSlope * (g - 1));
    double sum = 0;
    for (int a = 1; a <= 9; ++a) sum += gradeGiven[g][a] = std::exp(-std::abs(a - g) / model.gradeNoise);
    for (int a = 1; a <= 9; ++a) gradeGiven[g][a] /= sum;
  }
  const double crowd = std::clamp(model.crowdShare, 0.0, 1.0);
  logShare_ = {std::log(1 - crowd), std::log(crowd)};
  for (std::size_t kind = 0; kind < table_.size(); ++kind) {
    table_[kind].assign((kMaxSymptoms + 1) * 10 * kCategories, 0.0);
    lacking_[kind].assign((kMaxSymptoms + 1) * kCategories, 0.0);
    const double rate = kind == 0 ? model.foreignRate : model.crowdForeignRate;
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      const double foreign = std::clamp(rate * having[static_cast<std::size_t>(s)] / remedies, 1e-4, 0.5);
      if (kind == 0) foreign_[static_cast<std::size_t>(s)] = foreign;
      const auto lacks = [&](int category) -> double& {
        return lacking_[kind][static_cast<std::size_t>(s) * kCategories + static_cast<std::size_t>(category)];
      };
      for (int a = 1; a <= 9; ++a) lacks(a) = std::log(foreign / 9);
      lacks(kDenied) = std::log(1 - foreign);
      lacks(kUnasked) = std::log(1 - model.spontaneous * foreign);
      lacks(kUnaskedWalked) = std::log(1 - model.walkedPage * foreign);
      for (int g = 1; g <= 9; ++g) {
        // A patient may have a symptom of the picture as a foreign complaint too: a picture never
        // makes a symptom less likely than its lack would.
        const double p = 1 - (1 - presence[static_cast<std::size_t>(g)]) * (1 - foreign);
        const auto at = [&](int category) -> double& { return table_[kind][Index(s, g, category)]; };
        for (int a = 1; a <= 9; ++a) at(a) = std::log(p * gradeGiven[g][a]);
        at(kDenied) = std::log(1 - p);
        at(kUnasked) = std::log(1 - model.spontaneous * p);
        at(kUnaskedWalked) = std::log(1 - model.walkedPage * p);
        for (int c = 0; c < kCategories; ++c) at(c) = (at(c) - lacks(c)) / model.temper;
      }
      for (int c = 0; c < kCategories; ++c) lacks(c) /= model.temper;
    }
  }
}

std::array<int, kMaxSymptoms + 1> PosteriorTables::Categories(const SymptomProfile& patient) const {
  std::array<bool, kMaxSymptoms + 1> walked{};  // by page
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (patient[s] == 0 && s != kLeftOut && page_[static_cast<std::size_t>(s)] > 0)
      walked[static_cast<std::size_t>(page_[static_cast<std::size_t>(s)])] = true;
  std::array<int, kMaxSymptoms + 1> category{};
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const int grade = patient[s];
    if (s == kLeftOut) category[static_cast<std::size_t>(s)] = kUnasked;
    else if (grade >= 0) category[static_cast<std::size_t>(s)] = std::min(grade, 9);
    else category[static_cast<std::size_t>(s)] = walked[static_cast<std::size_t>(page_[static_cast<std::size_t>(s)])] && page_[static_cast<std::size_t>(s)] > 0 ? kUnaskedWalked : kUnasked;
  }
  return category;
}

double PosteriorTables::Sharpness(const SymptomProfile& patient) const {
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (s != kLeftOut && patient[s] == 0) return walkedSharpness_;
  return 1;
}

std::vector<double> PosteriorTables::Evidence(const SymptomProfile& patient) const {
  const auto category = Categories(patient);
  const double sharpness = Sharpness(patient);
  std::vector<double> evidence(pictures_.size(), 0.0);
  const bool mixed = std::isfinite(logShare_[1]);
  // Each kind's likelihood where every picture lacked every symptom: what the pictures' own
  // symptoms are measured against.
  std::array<double, 2> base{};
  for (std::size_t kind = 0; kind < base.size() && mixed; ++kind) {
    for (int s = 1; s <= kMaxSymptoms; ++s)
      if (s != kLeftOut)
        base[kind] += lacking_[kind][static_cast<std::size_t>(s) * kCategories + static_cast<std::size_t>(category[static_cast<std::size_t>(s)])];
    base[kind] += logShare_[kind];
  }
  for (std::size_t r = 0; r < pictures_.size(); ++r) {
    std::array<double, 2> sum{};
    for (const Entry& e : pictures_[r]) {
      const std::size_t at = Index(e.symptom, e.grade, category[static_cast<std::size_t>(e.symptom)]);
      sum[0] += table_[0][at];
      if (mixed) sum[1] += table_[1][at];
    }
    if (!mixed) {
      evidence[r] = sum[0];
    } else {
      const double a = base[0] + sum[0], b = base[1] + sum[1], top = std::max(a, b);
      evidence[r] = top + std::log(std::exp(a - top) + std::exp(b - top)) - base[0];
    }
    evidence[r] *= sharpness;
  }
  return evidence;
}

std::vector<double> PosteriorTables::Probabilities(const SymptomProfile& patient, std::span<const double> logPrior) const {
  std::vector<double> p = Evidence(patient);
  for (std::size_t r = 0; r < p.size() && r < logPrior.size(); ++r) p[r] += logPrior[r];
  const double best = p.empty() ? 0 : *std::max_element(p.begin(), p.end());
  double sum = 0;
  for (double& x : p) sum += x = std::isfinite(x) ? std::exp(x - best) : 0;
  for (double& x : p) x /= sum;
  return p;
}

std::vector<RemedyProbability> MostProbable(std::span<const double> probabilities, int count) {
  std::vector<int> order(probabilities.size());
  std::iota(order.begin(), order.end(), 1);
  const std::size_t keep = std::min(order.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(), [&](int a, int b) {
    const double pa = probabilities[static_cast<std::size_t>(a - 1)], pb = probabilities[static_cast<std::size_t>(b - 1)];
    return pa != pb ? pa > pb : a < b;
  });
  std::vector<RemedyProbability> most;
  for (std::size_t i = 0; i < keep; ++i)
    most.push_back(RemedyProbability{order[i], probabilities[static_cast<std::size_t>(order[i] - 1)]});
  return most;
}

std::vector<double> ProvenPrior(std::span<const SymptomProfile> pictures, int proven, double share) {
  std::vector<int> size(pictures.size(), 0);
  for (std::size_t r = 0; r < pictures.size(); ++r)
    for (int s = 1; s <= kMaxSymptoms; ++s) size[r] += pictures[r][s] >= 1 && pictures[r][s] <= 9;
  std::vector<int> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[static_cast<std::size_t>(a)] > size[static_cast<std::size_t>(b)]; });
  const std::size_t n = std::min(order.size(), static_cast<std::size_t>(std::max(proven, 0)));
  const double others = static_cast<double>(order.size() - n);
  std::vector<double> prior(pictures.size(), others > 0 ? std::log((1 - share) / others) : -HUGE_VAL);
  for (std::size_t i = 0; i < n; ++i) prior[static_cast<std::size_t>(order[i])] = std::log(share / static_cast<double>(n));
  return prior;
}

}  // namespace vermol
