/*
 * Turns a patient's answers into a probability for each remedy, mixing several kinds of patient
 * who tell their symptoms differently. The constructor works out for each kind how likely an
 * answer is where a picture lacks the symptom, and what silence means for the pictures that have
 * it. Evidence starts from complete silence and exchanges only the symptoms with another answer;
 * Probabilities adds a log prior, such as ProvenPrior's, and normalises, and MostProbable picks
 * the leaders. Remedies are indexed from 0 inside and numbered from 1 in MostProbable's result.
 */
#include "analysis/posterior.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numeric>

namespace vermol {

namespace {

constexpr int kLeftOut = 14;
  // a patient datum no comparison reads

double Logistic(double x) { return 1 / (1 + std::exp(-x)); }

}  // namespace

// Fitted by `vermol-tool evaluate --fit-posterior 8 --seeds 2 --present-seed 1000` on seeds of
// their own (1000 and up, two patients per remedy and model) and the classical cases: the mean log
// loss of the true remedy, plus the worst calibration error of a group and every group's excess
// over the goal. The keynote kind's logistic numbers are unused (its law is the keynotes').
PosteriorModel FittedPosteriorModel() {
  const PatientKind crowd{.share = 0.518, .presenceBase = -1.499, .presenceSlope = 0.394, .keynotes = 0,
                          .gradeNoise = 1.650, .foreignRate = 0.2514, .spontaneous = 0.999, .temper = 1};
  const PatientKind keynotes{.share = 0.125, .presenceBase = 0.5, .presenceSlope = 0.35, .keynotes = 3.404,
                             .gradeNoise = 1.765, .foreignRate = 0.3057, .spontaneous = 0.999, .temper = 1};
  return PosteriorModel{.presenceBase = -3.136, .presenceSlope = 0.346, .denialFloor = 0.254, .gradeNoise = 1.182,
                        .foreignRate = 0.1172, .spontaneous = 0.7136, .walkedPage = 0.001, .temper = 1.143,
                        .walkedTemper = 0.518, .kinds = {crowd, keynotes}};
}

// Builds everything the later methods read. The pictures are stored twice, by remedy and by
// symptom, so that Evidence can go straight from an answer to the remedies that hold the symptom.
PosteriorTables::PosteriorTables(std::span<const SymptomProfile> pictures, std::span<const int> pageOfSymptom,
                                 const PosteriorModel& model)
    : pictures_(pictures.size()), holders_(kMaxSymptoms + 1), temper_(model.temper), walkedPage_(model.walkedPage),
      walkedSharpness_(1 / model.walkedTemper), page_(kMaxSymptoms + 1, 0) {
  std::array<int, kMaxSymptoms + 1> having{};
  std::vector<int> gradeSum(pictures.size(), 0);
  for (std::size_t r = 0; r < pictures.size(); ++r) {
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      if (s == kLeftOut || pictures[r][s] <= 0) continue;
      const auto grade = static_cast<std::int8_t>(std::min<int>(pictures[r][s], 9));
      pictures_[r].push_back(Entry{static_cast<std::int16_t>(s), grade});
      holders_[static_cast<std::size_t>(s)].push_back(Holder{static_cast<std::int16_t>(r), grade});
      ++having[static_cast<std::size_t>(s)];
      gradeSum[r] += grade;
    }
  }
  // Symptoms beyond the end of the span keep page 0, which means no page.
  for (std::size_t s = 1; s < pageOfSymptom.size() && s <= kMaxSymptoms; ++s) page_[s] = pageOfSymptom[s];
  const double remedies = std::max<double>(1, static_cast<double>(pictures.size()));

  PatientKind usual;
  usual.presenceBase = model.presenceBase, usual.presenceSlope = model.presenceSlope;
  usual.gradeNoise = model.gradeNoise, usual.foreignRate = model.foreignRate, usual.spontaneous = model.spontaneous;
  std::vector<PatientKind> laws{usual};
  double others = 0;
  for (const PatientKind& kind : model.kinds) {
    laws.push_back(kind);
    others += std::clamp(kind.share, 0.0, 1.0);
  }
  // The usual kind takes the share the listed kinds leave: 1 - 0.518 - 0.125 = 0.357 with the
  // fitted model.
  laws[0].share = std::max(0.0, 1 - others);
  for (const PatientKind& law : laws) {
    // The first law is kept even without a share, because kinds_[0] is the reference for Evidence
    // and the source of the step table.
    if (!(law.share > 0) && !kinds_.empty()) continue;  // a kind of no share changes nothing
    Kind kind;
    kind.law = law;
    kind.logShare = std::log(std::max(law.share, 1e-300));
    kind.foreign.assign(kMaxSymptoms + 1, 0.0);
    kind.lacking.assign((kMaxSymptoms + 1) * kCategories, 0.0);
    // The chance that a picture's grade g is told as grade a falls off exponentially with their
    // distance and is scaled to sum to 1 over 1 to 9. With a noise of 1.182, grade 1 is told as 1
    // about 57% of the time and as 2 about 25%.
    for (int g = 1; g <= 9; ++g) {
      double sum = 0;
      std::array<double, 10> weight{};
      for (int a = 1; a <= 9; ++a) sum += weight[a] = std::exp(-std::abs(a - g) / law.gradeNoise);
      for (int a = 1; a <= 9; ++a) kind.grade[g][a] = weight[a] / sum;
    }
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      // The more pictures hold a symptom, the more often it turns up as a foreign complaint: held
      // by 40 of 100 at a rate of 0.1172, it gets about 0.047. The bounds keep the logarithms
      // below finite, also for a symptom that no picture has.
      const double foreign = std::clamp(law.foreignRate * having[static_cast<std::size_t>(s)] / remedies, 1e-4, 0.5);
      kind.foreign[static_cast<std::size_t>(s)] = foreign;
      double* lacks = &kind.lacking[static_cast<std::size_t>(s) * kCategories];
      const double anyGrade = std::log(foreign / 9);
      for (int a = 1; a <= 9; ++a) lacks[a] = anyGrade;
      lacks[kDenied] = std::log(1 - foreign);
      lacks[kUnasked] = std::log(1 - law.spontaneous * foreign);
      lacks[kUnaskedWalked] = std::log(1 - model.walkedPage * foreign);
      // The sum for a patient who was asked nothing; Evidence corrects it for the symptoms that
      // have another answer.
      if (s != kLeftOut) kind.lackingUnasked += lacks[kUnasked];
    }
    const std::size_t byPicture = law.keynotes > 0 ? pictures.size() : 1;  // the keynotes' law is the picture's own
    kind.presence.assign(byPicture, {});
    for (std::size_t r = 0; r < byPicture; ++r) {
      for (int g = 1; g <= 9; ++g) {
        // With keynotes, the chance follows the grade's part of the picture's grade total. Grade 3
        // out of 60 with 3.404 keynotes gives 1 - 0.95^3.404, about 0.16. The inner maximum keeps
        // that part at 1 or below, as the loop also covers grades the picture does not contain.
        const double told = law.keynotes > 0
                                ? 1 - std::pow(std::max(0.0, 1 - static_cast<double>(g) / std::max(gradeSum[r], g)), law.keynotes)
                                : Logistic(law.presenceBase + law.presenceSlope * (g - 1));
        // The denial floor holds back part of the chance even for the surest symptom, so a denial
        // costs a remedy a limited amount.
        kind.presence[r][static_cast<std::size_t>(g)] = (1 - model.denialFloor) * told;
      }
    }
    kinds_.push_back(std::move(kind));
  }
  // Ratio reads the presence and lacking tables, so these sums have to wait until both are filled.
  // Each unaskedOf list runs in the order of holders_, and Evidence relies on the shared index.
  for (Kind& kind : kinds_) {
    kind.unasked.assign(pictures.size(), 0.0);
    kind.unaskedOf.resize(kMaxSymptoms + 1);
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      std::vector<double>& ratios = kind.unaskedOf[static_cast<std::size_t>(s)];
      for (const Holder& h : holders_[static_cast<std::size_t>(s)]) {
        const auto r = static_cast<std::size_t>(h.remedy);
        ratios.push_back(Ratio(kind, r, s, h.grade, kUnasked));
        kind.unasked[r] += ratios.back();
      }
    }
  }
  presence_ = kinds_[0].presence[0];
  foreign_ = kinds_[0].foreign;
}

// Returns the usual kind's tempered log ratios by symptom, grade and answer. Threads that ask at
// the same time wait for a single filling. Grade 0 keeps its zeros, since a picture without the
// symptom is what the ratios are measured against.
const std::vector<double>& PosteriorTables::StepTable() const {
  // Made on the first question only: a window that shows the probabilities needs none of it. The
  // usual kind's law is by grade alone, the same for every picture.
  std::call_once(steps_->made, [this] {
    std::vector<double>& table = steps_->values;
    table.assign((kMaxSymptoms + 1) * 10 * kCategories, 0.0);
    for (int s = 1; s <= kMaxSymptoms; ++s)
      for (int g = 1; g <= 9; ++g)
        for (int c = 0; c < kCategories; ++c) table[Index(s, g, c)] = Ratio(kinds_[0], 0, s, g, c) / temper_;
  });
  return steps_->values;
}

// The log of how much likelier an answer is when the picture has the symptom at this grade than
// when it lacks it. Positive values speak for the remedy, negative ones against it.
double PosteriorTables::Ratio(const Kind& kind, std::size_t remedy, int symptom, int grade, int category) const {
  const double foreign = kind.foreign[static_cast<std::size_t>(symptom)];
  // A patient may have a symptom of the picture as a foreign complaint too: a picture never makes
  // a symptom less likely than its lack would.
  const double told = kind.presence[kind.presence.size() > 1 ? remedy : 0][static_cast<std::size_t>(grade)];
  // The symptom is present through the picture or as a foreign complaint: 0.06 and 0.05 combine to
  // 1 - 0.94 * 0.95 = 0.107. For a denial the foreign part cancels against the lacking table,
  // leaving log(0.94), about -0.06.
  const double p = 1 - (1 - told) * (1 - foreign);
  double log = 0;
  // Told as the picture's, the grade near the picture's; as a foreign complaint, any grade.
  if (category >= 1 && category <= 9)
    log = std::log(told * kind.grade[static_cast<std::size_t>(grade)][static_cast<std::size_t>(category)] +
                   (1 - told) * foreign / 9);
  else if (category == kDenied) log = std::log(1 - p);
  else if (category == kUnasked) log = std::log(1 - kind.law.spontaneous * p);
  else log = std::log(1 - walkedPage_ * p);
  return log - kind.lacking[static_cast<std::size_t>(symptom) * kCategories + static_cast<std::size_t>(category)];
}

// Sorts each answer into a category in two passes, because an unanswered symptom can be judged
// only once its whole page is known. A single 0 marks the page as walked, and the unanswered
// symptoms on it then count as passed over. Page numbers index an array of kMaxSymptoms + 1
// entries and must stay within it.
std::array<int, kMaxSymptoms + 1> PosteriorTables::Categories(const SymptomProfile& patient) const {
  std::array<bool, kMaxSymptoms + 1> walked{};  // by page
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (patient[s] == 0 && s != kLeftOut && page_[static_cast<std::size_t>(s)] > 0)
      walked[static_cast<std::size_t>(page_[static_cast<std::size_t>(s)])] = true;
  std::array<int, kMaxSymptoms + 1> category{};
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const int grade = patient[s];
    // Counted as unasked whatever the patient's answer; the first pass likewise ignores its 0 when
    // marking pages.
    if (s == kLeftOut) category[static_cast<std::size_t>(s)] = kUnasked;
    else if (grade >= 0) category[static_cast<std::size_t>(s)] = std::min(grade, 9);
    else category[static_cast<std::size_t>(s)] = walked[static_cast<std::size_t>(page_[static_cast<std::size_t>(s)])] && page_[static_cast<std::size_t>(s)] > 0 ? kUnaskedWalked : kUnasked;
  }
  return category;
}

// One denied symptom is enough to scale the evidence by the walked sharpness, 1 / 0.518 or about
// 1.93 in the fitted model; otherwise the factor is 1.
double PosteriorTables::Sharpness(const SymptomProfile& patient) const {
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (s != kLeftOut && patient[s] == 0) return walkedSharpness_;
  return 1;
}

// Returns one log score per picture, meaningful only relative to the others.
std::vector<double> PosteriorTables::Evidence(const SymptomProfile& patient) const {
  const auto category = Categories(patient);
  std::vector<int> told;  // the symptoms whose answer is more than "unasked"
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (s != kLeftOut && category[static_cast<std::size_t>(s)] != kUnasked) told.push_back(s);
  const double scale = Sharpness(patient) / temper_;
  std::vector<double> evidence(pictures_.size(), 0.0);
  std::vector<double> kindEvidence(pictures_.size());
  // Each kind's log-likelihood where every picture lacked every symptom, tempered, with its share:
  // the kinds' likelihoods are weighed against each other on it.
  std::vector<double> base(kinds_.size());
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    const Kind& kind = kinds_[k];
    // Starts from the sum for complete silence and swaps in the actual answers, so the work grows
    // with the answers given and not with the whole vocabulary.
    double lacking = kind.lackingUnasked;
    for (int s : told) {
      const double* lacks = &kind.lacking[static_cast<std::size_t>(s) * kCategories];
      lacking += lacks[category[static_cast<std::size_t>(s)]] - lacks[kUnasked];
    }
    base[k] = lacking / temper_ + kind.logShare;
  }
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    const Kind& kind = kinds_[k];
    kindEvidence = kind.unasked;
    for (int s : told) {
      const int c = category[static_cast<std::size_t>(s)];
      const std::vector<Holder>& holders = holders_[static_cast<std::size_t>(s)];
      const std::vector<double>& unasked = kind.unaskedOf[static_cast<std::size_t>(s)];
      for (std::size_t i = 0; i < holders.size(); ++i) {
        const auto r = static_cast<std::size_t>(holders[i].remedy);
        // Takes out the silence term already counted in kind.unasked and puts the actual answer's
        // term in its place; without the subtraction the symptom would count twice.
        kindEvidence[r] += Ratio(kind, r, s, holders[i].grade, c) - unasked[i];
      }
    }
    // Summed as log-sum-exp, against the usual kind's base.
    for (std::size_t r = 0; r < pictures_.size(); ++r) {
      const double x = kindEvidence[r] / (temper_ * kind.law.temper) + base[k] - base[0];
      if (k == 0) {
        evidence[r] = x;
      } else {
        const double top = std::max(evidence[r], x);
        // Adds two likelihoods held as logs without leaving the log scale: -1000 and -1001 give
        // about -999.69, where exponentiating them directly would underflow to 0. Taking out the
        // larger one first keeps the exponent at 0 or below.
        evidence[r] = top + std::log1p(std::exp(std::min(evidence[r], x) - top));
      }
    }
  }
  // The scores were divided by temper_ above, so temper_ cancels here and the sharpness alone
  // remains.
  for (double& e : evidence) e *= temper_ * scale;
  return evidence;
}

std::vector<double> PosteriorTables::Probabilities(const SymptomProfile& patient, std::span<const double> logPrior) const {
  std::vector<double> p = Evidence(patient);
  // The prior is added after the sharpening and so keeps its own weight. Remedies beyond the end
  // of a shorter prior get nothing added.
  for (std::size_t r = 0; r < p.size() && r < logPrior.size(); ++r) p[r] += logPrior[r];
  const double best = p.empty() ? 0 : *std::max_element(p.begin(), p.end());
  double sum = 0;
  // Subtracting the best score makes the largest term exp(0) = 1, which rules out overflow: -1000
  // and -1001 become 1 and 0.368, then 0.73 and 0.27. A remedy that the prior excludes with minus
  // infinity gets 0.
  for (double& x : p) sum += x = std::isfinite(x) ? std::exp(x - best) : 0;
  for (double& x : p) x /= sum;
  return p;
}

// A negative count gives an empty list and one that is too large gives all remedies. Equal
// probabilities go by the lower number, so 0.2, 0.5, 0.2 with a count of 2 yields remedies 2 and
// 1.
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

// Gives the largest pictures, by number of symptoms graded 1 to 9, a joint share of the prior and
// divides the rest evenly. With 100 pictures, 20 proven and a share of 0.8, each proven one gets
// log(0.04) and each other log(0.0025).
std::vector<double> ProvenPrior(std::span<const SymptomProfile> pictures, int proven, double share) {
  std::vector<int> size(pictures.size(), 0);
  for (std::size_t r = 0; r < pictures.size(); ++r)
    for (int s = 1; s <= kMaxSymptoms; ++s) size[r] += pictures[r][s] >= 1 && pictures[r][s] <= 9;
  std::vector<int> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort leaves pictures of equal size in remedy order, so the cut at n falls in the
  // same place on every run.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[static_cast<std::size_t>(a)] > size[static_cast<std::size_t>(b)]; });
  const std::size_t n = std::min(order.size(), static_cast<std::size_t>(std::max(proven, 0)));
  const double others = static_cast<double>(order.size() - n);
  // When every picture is proven, the loop below overwrites all these entries.
  std::vector<double> prior(pictures.size(), others > 0 ? std::log((1 - share) / others) : -HUGE_VAL);
  for (std::size_t i = 0; i < n; ++i) prior[static_cast<std::size_t>(order[i])] = std::log(share / static_cast<double>(n));
  return prior;
}

}  // namespace vermol
