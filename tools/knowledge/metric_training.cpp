#include "knowledge/metric_training.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <span>

#include "analysis/consistency_rules.h"
#include "analysis/projection.h"
#include "analysis/ranking.h"
#include "knowledge/doubled_table.h"
#include "knowledge/monotone_answers.h"
#include "knowledge/parallel_chunks.h"
#include "knowledge/peer_rankings.h"
#include "knowledge/progress.h"
#include "knowledge/uniform_draw.h"

namespace vermol::knowledge {

namespace {

// The patients' side of a step works in single precision, which halves the products' time and
// more than halves the exponentials'; the chunks' sums, the remedies' side and the descent itself
// stay in double.
using Real = float;
using RowMatrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using AxisRow = Eigen::Matrix<Real, 1, kFactorAxes>;
using RowMatrixD = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Patients per chunk of work: a chunk's cosines stay in a core's cache, and the chunks, not the
// threads, fix the order in which the gradient is summed.
constexpr int kChunkRows = 256;
// Rows of the summed gradients per piece of their summing.
constexpr int kBandRows = 64;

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

// The same two steps for one row.
template <typename Raw, typename Unit>
Real NormaliseRow(const Raw& raw, Unit&& unit) {
  unit = raw.array() - raw.mean();
  const Real length = std::max(unit.norm(), Real(1e-12));
  unit *= 1 / length;
  return length;
}
AxisRow BackThroughNormaliseRow(const AxisRow& unit, Real length, const AxisRow& gradUnit) {
  AxisRow grad = gradUnit - gradUnit.cwiseProduct(unit).sum() * unit;
  grad *= 1 / length;
  return grad.array() - grad.mean();
}

// Doubled profiles kept as their non-zero cells: a patient answers a few dozen of the 278 symptoms.
struct SparseRows {
  std::vector<int> start{0};
  std::vector<int> column;
  std::vector<Real> value;

  int Rows() const { return static_cast<int>(start.size()) - 1; }
  void Add(const SymptomProfile& profile) {
    const Eigen::VectorXd doubled = DoubledProfile(profile);
    for (int c = 0; c < kPassageRows; ++c)
      if (doubled(c) != 0) {
        column.push_back(c);
        value.push_back(static_cast<Real>(doubled(c)));
      }
    start.push_back(static_cast<int>(column.size()));
  }
  // Row i times the loadings, centred and scaled to unit length into `unit`; returns its length.
  template <typename Unit>
  Real Project(int i, const RowMatrix& loadings, Unit&& unit) const {
    AxisRow raw = AxisRow::Zero();
    for (int k = start[static_cast<std::size_t>(i)]; k < start[static_cast<std::size_t>(i) + 1]; ++k)
      raw += value[static_cast<std::size_t>(k)] * loadings.row(column[static_cast<std::size_t>(k)]);
    return NormaliseRow(raw, unit);
  }
  // Adds row i's share of the gradient on the loadings, given the gradient on its raw projection.
  void AddBack(int i, const AxisRow& gradRaw, RowMatrix& gradLoadings) const {
    for (int k = start[static_cast<std::size_t>(i)]; k < start[static_cast<std::size_t>(i) + 1]; ++k)
      gradLoadings.row(column[static_cast<std::size_t>(k)]) += value[static_cast<std::size_t>(k)] * gradRaw;
  }
};

// At most ten values kept in place, so that a step's inner loops allocate nothing.
template <typename T>
class UpToTen {
 public:
  void push_back(T value) { items_[size_++] = value; }
  std::size_t size() const { return size_; }
  T operator[](std::size_t i) const { return items_[i]; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }

 private:
  std::array<T, kRankedRemedies> items_{};
  std::size_t size_ = 0;
};

// The ten best of values offered in index order, best first, equal values by index: each value
// offered either falls below the tenth at once or is put in its place.
class BestTen {
 public:
  explicit BestTen(int kept) : kept_(kept) {}
  void Offer(double value, int index) {
    // Later indices lose ties, so only a greater value displaces one kept.
    if (count_ == kept_ && !(value > value_[static_cast<std::size_t>(kept_) - 1])) return;
    int place = count_ < kept_ ? count_++ : kept_ - 1;
    for (; place > 0 && value > value_[static_cast<std::size_t>(place) - 1]; --place) {
      value_[static_cast<std::size_t>(place)] = value_[static_cast<std::size_t>(place) - 1];
      index_[static_cast<std::size_t>(place)] = index_[static_cast<std::size_t>(place) - 1];
    }
    value_[static_cast<std::size_t>(place)] = value;
    index_[static_cast<std::size_t>(place)] = index;
  }
  double Last() const { return value_[static_cast<std::size_t>(count_) - 1]; }
  UpToTen<int> Indices() const {
    UpToTen<int> indices;
    for (int k = 0; k < count_; ++k) indices.push_back(index_[static_cast<std::size_t>(k)]);
    return indices;
  }

 private:
  int kept_, count_ = 0;
  std::array<double, kRankedRemedies> value_{};
  std::array<int, kRankedRemedies> index_{};
};

// The remedies of the ten best cosines of one row, best first (fewer when there are fewer
// remedies), equal cosines by remedy index. Of the largest cosines of 32 parts of the row, the
// tenth is at most the row's tenth best, so only the few cosines that reach it are ranked;
// `reaching` is scratch for them.
template <typename Row>
UpToTen<int> TopTen(const Row& cosines, std::vector<int>& reaching) {
  constexpr int kParts = 32;
  const int size = static_cast<int>(cosines.size());
  const int kept = std::min(kRankedRemedies, size);
  double least = -std::numeric_limits<double>::infinity();
  if (size >= kParts) {
    BestTen largest(kRankedRemedies);
    for (int part = 0; part < kParts; ++part) {
      const int begin = part * size / kParts, end = (part + 1) * size / kParts;
      largest.Offer(cosines.segment(begin, end - begin).maxCoeff(), part);
    }
    least = largest.Last();
  }
  reaching.resize(static_cast<std::size_t>(size));
  std::size_t found = 0;
  for (int r = 0; r < size; ++r) {
    reaching[found] = r;
    found += cosines(r) >= least;
  }
  BestTen ten(kept);
  for (std::size_t k = 0; k < found; ++k) ten.Offer(cosines(reaching[k]), reaching[k]);
  return ten.Indices();
}

struct Patients {
  std::vector<SymptomProfile> profiles;  // completed by the consistency rules, as the analysis sees them
  std::vector<int> truth;                // remedy index
  std::vector<int> group;                // the model drawn: kPatientModels' index, then the case-like shape
  std::vector<bool> provenOnly;          // drawn for the well-proven prior alone (empty: none is)
};
constexpr bool AlikeOnly(int group) { return group > kCaseLikeGroup && group < kOwnPictureGroup; }

Patients FixedPatients(const std::vector<FixedPatient>& fixed) {
  Patients patients;
  for (const FixedPatient& p : fixed) {
    SymptomProfile profile = p.profile;
    ApplyConsistencyRules(profile);
    patients.profiles.push_back(profile);
    patients.truth.push_back(p.remedy);
    patients.group.push_back(p.group);
  }
  return patients;
}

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

// Each (model, k) draws its remedies' patients from a generator of its own, so the draws can run
// side by side and still land where one thread would put them. The case-like patients come after
// the models', so that adding them leaves the others as they were.
Patients Simulate(const std::vector<SymptomProfile>& remedies, const SymptomPopulation& population, int perRemedy,
                  int caseLike, std::uint32_t firstSeed, std::span<const PatientShape> shapes, int threads) {
  Patients patients;
  const int modelDraws = static_cast<int>(kPatientModels.size()) * perRemedy;
  const int draws = modelDraws + caseLike;
  patients.profiles.resize(static_cast<std::size_t>(draws) * remedies.size());
  patients.truth.resize(patients.profiles.size());
  patients.group.resize(patients.profiles.size());
  ForEachChunk(draws, threads, [&](int draw, int) {
    const bool ofModel = draw < modelDraws;
    const int group = ofModel ? draw / perRemedy : kCaseLikeGroup;
    const int k = ofModel ? draw % perRemedy : draw - modelDraws;
    std::mt19937 random(firstSeed + static_cast<std::uint32_t>(k) + (ofModel ? 0u : 700000u));
    const PatientShape& shape = shapes[static_cast<std::size_t>(k) % shapes.size()];
    for (std::size_t i = 0; i < remedies.size(); ++i) {
      SymptomProfile patient =
          ofModel ? SimulatedPatient(kPatientModels[static_cast<std::size_t>(group)], remedies[i], population, random, shape)
                  : CaseLikePatient(remedies[i], population, random);
      ApplyConsistencyRules(patient);  // the analysis completes every patient so
      const std::size_t row = static_cast<std::size_t>(draw) * remedies.size() + i;
      patients.profiles[row] = patient;
      patients.truth[row] = static_cast<int>(i);
      patients.group[row] = group;
    }
  });
  return patients;
}

// One more answer to a simulated patient: the symptom, and whether it is denied or affirmed.
struct Answer {
  int patient = 0;  // row of the patient answered
  int symptom = 0;
  bool denied = true;
};

// The remedies' side of one step: their unit projections, and the normalisation to go back through.
struct RemedySide {
  Normalised normalised;
  RowMatrix unit;  // normalised.unit, row-major for the chunks' products
  explicit RemedySide(const Eigen::MatrixXd& raw) : normalised(Normalise(raw)), unit(normalised.unit.cast<Real>()) {}
};

// What one thread works in; sized once, for the largest chunk.
struct Scratch {
  RowMatrix unit, gradUnit;  // rows of the chunk x axes
  Eigen::Matrix<Real, Eigen::Dynamic, 1> length;
  RowMatrix cosines, gradCosines;  // rows of the chunk x remedies
  std::vector<int> reaching;       // TopTen's
  Scratch(int rows, int remedies)
      : unit(rows, kFactorAxes), gradUnit(rows, kFactorAxes), length(rows), cosines(rows, remedies),
        gradCosines(rows, remedies) {}
};

// The unit projections of rows [begin, end) into scratch.unit and their cosines with every remedy
// into scratch.cosines (the first end - begin rows of each).
void ChunkCosines(const SparseRows& rows, int begin, int end, const RowMatrix& loadings, const RowMatrix& remedyUnit,
                  Scratch& scratch) {
  for (int i = begin; i < end; ++i) scratch.length(i - begin) = rows.Project(i, loadings, scratch.unit.row(i - begin));
  scratch.cosines.topRows(end - begin).noalias() = scratch.unit.topRows(end - begin) * remedyUnit.transpose();
}

// For each row, whether its remedy has the best cosine (bit 0) and is among the ten best (bit 1).
constexpr std::uint8_t kFirst = 1, kInTen = 2;
std::vector<std::uint8_t> Places(const SparseRows& rows, const std::vector<int>& truth, const RowMatrix& loadings,
                                 const RowMatrix& remedyUnit, int threads) {
  const int chunks = ChunksOf(rows.Rows(), kChunkRows);
  std::vector<std::uint8_t> places(static_cast<std::size_t>(rows.Rows()), 0);
  std::vector<Scratch> scratch(static_cast<std::size_t>(std::clamp(threads, 1, std::max(1, chunks))),
                               Scratch(kChunkRows, static_cast<int>(remedyUnit.rows())));
  ForEachChunk(chunks, threads, [&](int chunk, int worker) {
    const ChunkRange range = RangeOfChunk(chunk, rows.Rows(), kChunkRows);
    Scratch& s = scratch[static_cast<std::size_t>(worker)];
    ChunkCosines(rows, range.begin, range.end, loadings, remedyUnit, s);
    for (int i = range.begin; i < range.end; ++i) {
      const int remedy = truth[static_cast<std::size_t>(i)];
      Eigen::Index best = 0;
      s.cosines.row(i - range.begin).maxCoeff(&best);
      const UpToTen<int> ten = TopTen(s.cosines.row(i - range.begin), s.reaching);
      places[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
          (best == remedy ? kFirst : 0) | (std::find(ten.begin(), ten.end(), remedy) != ten.end() ? kInTen : 0));
    }
  });
  return places;
}

double FirstShare(const std::vector<std::uint8_t>& places) {
  int first = 0;
  for (std::uint8_t place : places) first += (place & kFirst) != 0;
  return places.empty() ? 0 : static_cast<double>(first) / static_cast<double>(places.size());
}

// Rates by group (model x prior: every remedy alike, then the well-proven only), first and in ten.
struct GroupRates {
  std::array<std::array<double, 2>, 2 * kTrainingGroups> rate{};  // [group][first, in ten], in points
  std::array<int, 2 * kTrainingGroups> patients{};
};
GroupRates RatesOf(const Patients& patients, const std::vector<bool>& proven,
                   const std::function<std::uint8_t(std::size_t)>& placeOf) {
  GroupRates rates;
  std::array<std::array<int, 2>, 2 * kTrainingGroups> counts{};
  for (std::size_t i = 0; i < patients.truth.size(); ++i) {
    const std::uint8_t place = placeOf(i);
    for (int prior = 0; prior < 2; ++prior) {
      if (prior == 1 && (!proven[static_cast<std::size_t>(patients.truth[i])] || AlikeOnly(patients.group[i]))) continue;
      const std::size_t g = static_cast<std::size_t>(prior * kTrainingGroups + patients.group[i]);
      ++rates.patients[g];
      counts[g][0] += (place & kFirst) != 0;
      counts[g][1] += (place & kInTen) != 0;
    }
  }
  for (std::size_t g = 0; g < counts.size(); ++g)
    for (std::size_t c = 0; c < 2; ++c)
      rates.rate[g][c] = rates.patients[g] ? 100.0 * counts[g][c] / rates.patients[g] : 0;
  return rates;
}

// The best peer's rates on the held-out patients, by group: they do not depend on the loadings.
GroupRates BestPeerRates(const Patients& patients, const std::vector<SymptomProfile>& remedies,
                         const std::vector<bool>& proven, int threads) {
  std::vector<std::array<std::uint8_t, kPeerMethods.size()>> places(patients.truth.size());
  ForEachChunk(static_cast<int>(patients.truth.size()), threads, [&](int i, int) {
    const auto row = static_cast<std::size_t>(i);
    for (std::size_t m = 0; m < kPeerMethods.size(); ++m) {
      const std::vector<int> ten = PeerRanking(kPeerMethods[m], patients.profiles[row], remedies, kRankedRemedies);
      const int number = patients.truth[row] + 1;
      places[row][m] = static_cast<std::uint8_t>((!ten.empty() && ten.front() == number ? kFirst : 0) |
                                                 (std::find(ten.begin(), ten.end(), number) != ten.end() ? kInTen : 0));
    }
  });
  GroupRates best;
  for (std::size_t m = 0; m < kPeerMethods.size(); ++m) {
    const GroupRates peer = RatesOf(patients, proven, [&](std::size_t i) { return places[i][m]; });
    best.patients = peer.patients;
    for (std::size_t g = 0; g < best.rate.size(); ++g)
      for (std::size_t c = 0; c < 2; ++c) best.rate[g][c] = std::max(best.rate[g][c], peer.rate[g][c]);
  }
  return best;
}

// For each patient, one denial and one affirmation of a symptom on which its ten (under the
// loadings given) disagree: some picture grades it 4 or more and another lacks it. The affirmed
// grade is that of the best-placed of the ten that has it, as the question list asks it.
std::vector<Answer> DrawAnswers(const Patients& patients, const SparseRows& rows,
                                const std::vector<SymptomProfile>& remedies, const RowMatrix& loadings,
                                const RowMatrix& remedyUnit, std::mt19937& random, int threads,
                                SparseRows& answered) {
  // The tens and their candidates side by side; the draws, from one generator, in patient order.
  const int n = rows.Rows();
  const int chunks = ChunksOf(n, kChunkRows);
  std::vector<std::vector<int>> tens(static_cast<std::size_t>(n)), candidates(static_cast<std::size_t>(n));
  std::vector<Scratch> scratch(static_cast<std::size_t>(std::clamp(threads, 1, std::max(1, chunks))),
                               Scratch(kChunkRows, static_cast<int>(remedies.size())));
  ForEachChunk(chunks, threads, [&](int chunk, int worker) {
    const ChunkRange range = RangeOfChunk(chunk, n, kChunkRows);
    Scratch& s = scratch[static_cast<std::size_t>(worker)];
    ChunkCosines(rows, range.begin, range.end, loadings, remedyUnit, s);
    for (int i = range.begin; i < range.end; ++i) {
      std::vector<int>& ten = tens[static_cast<std::size_t>(i)];
      const UpToTen<int> best = TopTen(s.cosines.row(i - range.begin), s.reaching);
      ten.assign(best.begin(), best.end());
      std::vector<int> numbers;  // the ten as remedy numbers
      for (int r : ten) numbers.push_back(r + 1);
      candidates[static_cast<std::size_t>(i)] = CandidateSymptoms(patients.profiles[static_cast<std::size_t>(i)], numbers, remedies);
    }
  });
  std::vector<Answer> answers;
  for (int row = 0; row < n; ++row) {
    const std::vector<int>& choice = candidates[static_cast<std::size_t>(row)];
    if (choice.empty()) continue;
    for (bool denied : {true, false}) {
      const int s = choice[static_cast<std::size_t>(Draw(random, static_cast<int>(choice.size())))];
      SymptomProfile changed = patients.profiles[static_cast<std::size_t>(row)];
      changed[s] = 0;
      if (!denied) {
        for (int r : tens[static_cast<std::size_t>(row)])
          if (remedies[static_cast<std::size_t>(r)][s] > 0) {
            changed[s] = remedies[static_cast<std::size_t>(r)][s];
            break;
          }
      }
      ApplyConsistencyRules(changed);
      answers.push_back({row, s, denied});
      answered.Add(changed);
    }
  }
  return answers;
}

// One chunk's share of a step's gradient: on the loadings through the patients' rows, on the
// remedies' unit projections, and the monotone pairs it counted.
struct ChunkGradient {
  RowMatrix loadings;
  RowMatrix remedyUnit;
  MonotoneCount count;
};

// The training problem, fixed for the whole descent.
struct Problem {
  std::vector<std::int8_t> gradeBySymptom;  // [s * remedies + r]: remedy r's grade of symptom s, read by answer
  SparseRows rows;      // the patients
  SparseRows answered;  // the answered copies, in the order of `answers`
  std::vector<int> truth;
  Eigen::VectorXd weights, temperatures;  // by patient
  std::vector<Answer> answers;
  std::vector<int> firstAnswer;  // by chunk: its answers are [firstAnswer[c], firstAnswer[c + 1])
  std::size_t remedyCount = 0;
  double pairWeight = 0, margin = 0;
};

// One chunk of patients, with their answered copies: the softmax ranking loss's gradient on the
// cosines, the monotone term's on the pairs of the ten, and both taken back to the loadings and
// to the remedies' unit rows.
void ChunkStep(const Problem& problem, int chunk, const RowMatrix& loadings, const RowMatrix& remedyUnit,
               Scratch& s, ChunkGradient& out) {
  const ChunkRange range = RangeOfChunk(chunk, problem.rows.Rows(), kChunkRows);
  const int rows = range.end - range.begin;
  ChunkCosines(problem.rows, range.begin, range.end, loadings, remedyUnit, s);
  const auto cosines = s.cosines.topRows(rows);
  auto gradCosines = s.gradCosines.topRows(rows);
  // Softmax per patient, minus the one-hot truth: the loss's gradient on the logits.
  for (int i = 0; i < rows; ++i) {
    auto soft = gradCosines.row(i);
    const double temperature = problem.temperatures(range.begin + i);
    soft = static_cast<Real>(temperature) * cosines.row(i);
    soft = (soft.array() - soft.maxCoeff()).exp();
    soft /= soft.sum();
    soft(problem.truth[static_cast<std::size_t>(range.begin + i)]) -= 1;
    soft *= static_cast<Real>(temperature * problem.weights(range.begin + i));
  }

  // The answered copies: a denial must move every remedy of the ten having the symptom down
  // against every one lacking it, an affirmation up; the hinge is on the difference of their
  // moves. Only those remedies' cosines of an answered row take part.
  struct AnsweredRow {
    AxisRow unit;
    Real length = 0;
    UpToTen<int> ten;
    std::array<double, kRankedRemedies> grad{};  // on the cosines with the ten
  };
  const int firstAnswer = problem.firstAnswer[static_cast<std::size_t>(chunk)];
  const int lastAnswer = problem.firstAnswer[static_cast<std::size_t>(chunk) + 1];
  std::vector<AnsweredRow> answered(static_cast<std::size_t>(lastAnswer - firstAnswer));
  out.count = {};
  for (int k = firstAnswer; k < lastAnswer; ++k) {
    const Answer& answer = problem.answers[static_cast<std::size_t>(k)];
    AnsweredRow& after = answered[static_cast<std::size_t>(k - firstAnswer)];
    const int before = answer.patient - range.begin;
    // A patient's two answers share its ten.
    after.ten = k > firstAnswer && problem.answers[static_cast<std::size_t>(k) - 1].patient == answer.patient
                    ? answered[static_cast<std::size_t>(k - firstAnswer) - 1].ten
                    : TopTen(cosines.row(before), s.reaching);
    after.length = problem.answered.Project(k, loadings, after.unit);
    std::array<double, kRankedRemedies> cosineAfter{};
    UpToTen<std::size_t> having, lacking;  // places in the ten
    for (std::size_t t = 0; t < after.ten.size(); ++t) {
      const int r = after.ten[t];
      cosineAfter[t] = after.unit.dot(remedyUnit.row(r));
      const int grade = problem.gradeBySymptom[static_cast<std::size_t>(answer.symptom) * problem.remedyCount +
                                               static_cast<std::size_t>(r)];
      if (grade >= 4) having.push_back(t);
      if (grade <= 0) lacking.push_back(t);
    }
    const double sign = answer.denied ? 1 : -1;
    const double weight = problem.pairWeight;
    for (std::size_t ta : having)
      for (std::size_t tb : lacking) {
        ++out.count.pairs;
        const int a = after.ten[ta], b = after.ten[tb];
        const double moveA = static_cast<double>(cosineAfter[ta]) - cosines(before, a);
        const double moveB = static_cast<double>(cosineAfter[tb]) - cosines(before, b);
        if (sign * (moveA - moveB) + problem.margin <= 0) continue;
        const bool crossed = answer.denied ? (cosines(before, a) < cosines(before, b) && cosineAfter[ta] > cosineAfter[tb])
                                           : (cosines(before, a) > cosines(before, b) && cosineAfter[ta] < cosineAfter[tb]);
        out.count.wrongWay += crossed;
        after.grad[ta] += sign * weight;
        gradCosines(before, a) -= static_cast<Real>(sign * weight);
        after.grad[tb] -= sign * weight;
        gradCosines(before, b) += static_cast<Real>(sign * weight);
      }
  }

  // Back to the unit rows, through their normalisation to the raw projections, and to the loadings.
  out.loadings.setZero();
  auto gradUnit = s.gradUnit.topRows(rows);
  gradUnit.noalias() = gradCosines * remedyUnit;
  out.remedyUnit.noalias() = gradCosines.transpose() * s.unit.topRows(rows);
  for (int i = 0; i < rows; ++i)
    problem.rows.AddBack(range.begin + i, BackThroughNormaliseRow(s.unit.row(i), s.length(i), gradUnit.row(i)),
                         out.loadings);
  for (int k = firstAnswer; k < lastAnswer; ++k) {
    const AnsweredRow& after = answered[static_cast<std::size_t>(k - firstAnswer)];
    // Most answers move their pairs the right way and add nothing.
    if (std::all_of(after.grad.begin(), after.grad.end(), [](double g) { return g == 0; })) continue;
    AxisRow unitGrad = AxisRow::Zero();
    for (std::size_t t = 0; t < after.ten.size(); ++t) {
      if (after.grad[t] == 0) continue;
      const Real grad = static_cast<Real>(after.grad[t]);
      unitGrad += grad * remedyUnit.row(after.ten[t]);
      out.remedyUnit.row(after.ten[t]) += grad * after.unit;
    }
    problem.answered.AddBack(k, BackThroughNormaliseRow(after.unit, after.length, unitGrad), out.loadings);
  }
}

// The loss weight of each patient: the two priors' means, mixed by the proven prior's share, each
// model's part under each prior scaled by its factor (groups as in GroupRates).
Eigen::VectorXd PriorWeights(const Patients& patients, const std::vector<bool>& proven, double provenShare,
                             const std::array<double, 2 * kTrainingGroups>& factor, bool groupsAlike) {
  const std::vector<int>& truth = patients.truth;
  if (groupsAlike) {
    // Each group under each prior weighs alike, however few its patients (77 cases beside
    // thousands of simulated ones).
    std::array<double, 2 * kTrainingGroups> count{};
    for (std::size_t i = 0; i < truth.size(); ++i) {
      const std::size_t g = static_cast<std::size_t>(patients.group[i]);
      count[g] += 1;
      if (proven[static_cast<std::size_t>(truth[i])] && !AlikeOnly(patients.group[i])) count[g + kTrainingGroups] += 1;
    }
    double groups[2] = {0, 0};
    for (std::size_t g = 0; g < count.size(); ++g) groups[g >= kTrainingGroups] += count[g] > 0;
    Eigen::VectorXd weights(static_cast<Eigen::Index>(truth.size()));
    for (std::size_t i = 0; i < truth.size(); ++i) {
      const std::size_t g = static_cast<std::size_t>(patients.group[i]), gp = g + kTrainingGroups;
      const bool ofProven = proven[static_cast<std::size_t>(truth[i])] && !AlikeOnly(patients.group[i]);
      weights(static_cast<Eigen::Index>(i)) =
          factor[g] * (1 - provenShare) / (groups[0] * count[g]) +
          (ofProven ? factor[gp] * provenShare / (groups[1] * count[gp]) : 0);
    }
    return weights;
  }
  const auto provenOnly = [&](std::size_t i) { return !patients.provenOnly.empty() && patients.provenOnly[i]; };
  double all = 0, ofProven = 0;
  for (std::size_t i = 0; i < truth.size(); ++i) {
    all += !provenOnly(i);
    ofProven += proven[static_cast<std::size_t>(truth[i])];
  }
  Eigen::VectorXd weights(static_cast<Eigen::Index>(truth.size()));
  for (std::size_t i = 0; i < truth.size(); ++i) {
    const std::size_t g = static_cast<std::size_t>(patients.group[i]);
    weights(static_cast<Eigen::Index>(i)) =
        (provenOnly(i) ? 0 : factor[g] * (1 - provenShare) / all) +
        (proven[static_cast<std::size_t>(truth[i])] && ofProven > 0 ? factor[g + kTrainingGroups] * provenShare / ofProven : 0);
  }
  return weights;
}

std::vector<bool> LargestPicturesOf(const std::vector<SymptomProfile>& remedies, int count) {
  std::vector<bool> proven(remedies.size(), false);
  for (int number : LargestPictures(remedies, count)) proven[static_cast<std::size_t>(number - 1)] = true;
  return proven;
}

SparseRows RowsOf(const std::vector<SymptomProfile>& profiles) {
  SparseRows rows;
  for (const SymptomProfile& profile : profiles) rows.Add(profile);
  return rows;
}

}  // namespace

Eigen::MatrixXd TrainLoadings(const Eigen::MatrixXd& loadings, const std::vector<SymptomProfile>& remedies,
                              const SymptomPopulation& population, const TrainingOptions& options,
                              TrainingReport* report, Progress* progress) {
  if (options.steps <= 0 || remedies.empty()) return loadings;
  const int threads = WorkerThreads(options.threads);
  if (progress) progress->Phase("simulating patients", 2);
  const std::span<const PatientShape> shapes =
      options.shapeMixture ? std::span<const PatientShape>(kTrainingShapes) : std::span<const PatientShape>(kTrainingShapes, 1);
  const bool fixed = !options.fixedPatients.empty();
  const std::vector<bool> proven = LargestPicturesOf(remedies, options.provenRemedies);
  Patients patients =
      fixed ? FixedPatients(options.fixedPatients)
            : Simulate(remedies, population, options.patientsPerRemedy, options.caseLikePatients, options.firstSeed, shapes, threads);
  if (!fixed && options.provenPatients > 0) {
    // More patients of the well-proven remedies, on seeds of their own, after all the others.
    std::vector<SymptomProfile> provenRemedies;
    std::vector<int> index;
    for (std::size_t r = 0; r < remedies.size(); ++r)
      if (proven[r]) provenRemedies.push_back(remedies[r]), index.push_back(static_cast<int>(r));
    const Patients more =
        Simulate(provenRemedies, population, options.provenPatients, 0, options.firstSeed + 300000, shapes, threads);
    patients.provenOnly.assign(patients.truth.size(), false);
    for (std::size_t i = 0; i < more.truth.size(); ++i) {
      patients.profiles.push_back(more.profiles[i]);
      patients.truth.push_back(index[static_cast<std::size_t>(more.truth[i])]);
      patients.group.push_back(more.group[i]);
      patients.provenOnly.push_back(true);
    }
  }
  const Eigen::MatrixXd x = DoubledTable(remedies);
  const double scale = std::sqrt(loadings.squaredNorm() / static_cast<double>(loadings.size()));
  Eigen::MatrixXd l = loadings / std::max(scale, 1e-300);

  Problem problem;
  problem.remedyCount = remedies.size();
  problem.gradeBySymptom.resize((kMaxSymptoms + 1) * remedies.size());
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom)
    for (std::size_t r = 0; r < remedies.size(); ++r)
      problem.gradeBySymptom[static_cast<std::size_t>(symptom) * remedies.size() + r] = remedies[r][symptom];
  problem.rows = RowsOf(patients.profiles);
  problem.truth = patients.truth;
  const int n = problem.rows.Rows();
  if (progress) progress->Advance();
  if (options.monotoneWeight > 0) {
    std::mt19937 random(options.firstSeed ^ 0x5eedu);
    problem.answers = DrawAnswers(patients, problem.rows, remedies, l.cast<Real>(), RemedySide(x * l).unit, random,
                                  threads, problem.answered);
  }
  std::array<double, 2 * kTrainingGroups> factor;
  factor.fill(1.0);
  problem.weights = PriorWeights(patients, proven, options.provenShare, factor, fixed);
  problem.temperatures.resize(n);
  for (int i = 0; i < n; ++i)
    problem.temperatures(i) = options.provenTemperature > 0 && proven[static_cast<std::size_t>(patients.truth[static_cast<std::size_t>(i)])]
                                  ? options.provenTemperature
                                  : options.temperature;
  problem.margin = options.monotoneMargin;
  // Each answer's pairs count once per patient answered, so the term keeps its size whatever the
  // number of patients.
  problem.pairWeight = options.monotoneWeight / std::max<double>(1, static_cast<double>(problem.answers.size()));
  const int chunks = ChunksOf(n, kChunkRows);
  problem.firstAnswer.assign(static_cast<std::size_t>(chunks) + 1, static_cast<int>(problem.answers.size()));
  for (int chunk = chunks - 1, k = static_cast<int>(problem.answers.size()); chunk >= 0; --chunk) {
    while (k > 0 && problem.answers[static_cast<std::size_t>(k) - 1].patient >= chunk * kChunkRows) --k;
    problem.firstAnswer[static_cast<std::size_t>(chunk)] = k;
  }

  Patients held;
  SparseRows heldRows;
  if (fixed) {
    held = patients;
    heldRows = RowsOf(held.profiles);
  } else if (options.validationPatients > 0) {
    held = Simulate(remedies, population, options.validationPatients,
                    options.caseLikePatients > 0 ? options.validationPatients : 0, options.firstSeed + 500000,
                    std::span<const PatientShape>(&kHeldOutShape, 1), threads);
    heldRows = RowsOf(held.profiles);
  }
  const bool byPeers = heldRows.Rows() > 0 && (options.trailRate > 0 || options.keepLeastTrail);
  const GroupRates peers = byPeers ? BestPeerRates(held, remedies, proven, threads) : GroupRates{};
  if (progress) progress->Advance();
  Eigen::MatrixXd best = l;
  double bestShare = -1, bestTrail = std::numeric_limits<double>::infinity();
  int bestStep = 0;
  const auto check = [&](const Eigen::MatrixXd& current, int step) {
    if (heldRows.Rows() == 0) return;
    const std::vector<std::uint8_t> places =
        Places(heldRows, held.truth, current.cast<Real>(), RemedySide(x * current).unit, threads);
    const double share = FirstShare(places);
    double trail = 0;
    if (byPeers) {
      const GroupRates rates = RatesOf(held, proven, [&](std::size_t i) { return places[i]; });
      double sum = 0;
      int groups = 0;
      for (std::size_t g = 0; g < factor.size(); ++g) {
        if (rates.patients[g] == 0) continue;
        const double first = peers.rate[g][0] - rates.rate[g][0], ten = peers.rate[g][1] - rates.rate[g][1];
        trail += std::max(0.0, first) + std::max(0.0, ten);
        if (options.trailRate > 0) factor[g] *= std::exp(options.trailRate * std::clamp(first + ten, -20.0, 40.0));
        sum += factor[g], ++groups;
      }
      if (options.trailRate > 0) {
        const double bound = std::max(1.0, options.trailBound);
        for (double& f : factor) f = std::clamp(f * groups / sum, 1 / bound, bound);
        problem.weights = PriorWeights(patients, proven, options.provenShare, factor, fixed);
      }
    }
    const bool better = options.keepLeastTrail ? trail < bestTrail : share > bestShare;
    if (better) bestShare = share, bestTrail = trail, best = current, bestStep = step;
  };
  check(l, 0);

  // Every buffer of the descent is sized once: a step allocates nothing large.
  const int workers = std::clamp(threads, 1, std::max(1, chunks));
  std::vector<Scratch> scratch(static_cast<std::size_t>(workers), Scratch(kChunkRows, static_cast<int>(remedies.size())));
  std::vector<ChunkGradient> parts(static_cast<std::size_t>(chunks));
  for (ChunkGradient& part : parts) {
    part.loadings.resize(kPassageRows, kFactorAxes);
    part.remedyUnit.resize(static_cast<Eigen::Index>(remedies.size()), kFactorAxes);
  }
  RowMatrix lRows(kPassageRows, kFactorAxes);
  RowMatrixD gradLoadings(kPassageRows, kFactorAxes);
  Eigen::MatrixXd gradRemedyUnit(static_cast<Eigen::Index>(remedies.size()), kFactorAxes);
  Eigen::MatrixXd moment1 = Eigen::MatrixXd::Zero(l.rows(), l.cols());
  Eigen::MatrixXd moment2 = moment1;
  if (progress) progress->Phase("refining the factor matrix", options.steps);
  for (int step = 1; step <= options.steps; ++step) {
    lRows = l.cast<Real>();
    const RemedySide r(x * l);
    ForEachChunk(chunks, threads, [&](int chunk, int worker) {
      ChunkStep(problem, chunk, lRows, r.unit, scratch[static_cast<std::size_t>(worker)],
                parts[static_cast<std::size_t>(chunk)]);
    });
    // The chunks' shares summed in chunk order, the same sums whatever the threads; bands of rows
    // side by side.
    MonotoneCount count;
    for (const ChunkGradient& part : parts) {
      count.pairs += part.count.pairs;
      count.wrongWay += part.count.wrongWay;
    }
    const int loadingBands = ChunksOf(kPassageRows, kBandRows);
    ForEachChunk(loadingBands + ChunksOf(static_cast<int>(remedies.size()), kBandRows), threads, [&](int band, int) {
      const bool ofLoadings = band < loadingBands;
      const ChunkRange range = ofLoadings ? RangeOfChunk(band, kPassageRows, kBandRows)
                                          : RangeOfChunk(band - loadingBands, static_cast<int>(remedies.size()), kBandRows);
      const int rows = range.end - range.begin;
      if (ofLoadings) {
        auto sum = gradLoadings.middleRows(range.begin, rows);
        sum.setZero();
        for (const ChunkGradient& part : parts) sum += part.loadings.middleRows(range.begin, rows).cast<double>();
      } else {
        auto sum = gradRemedyUnit.middleRows(range.begin, rows);
        sum.setZero();
        for (const ChunkGradient& part : parts) sum += part.remedyUnit.middleRows(range.begin, rows).cast<double>();
      }
    });
    if (report && !problem.answers.empty()) {
      if (step == 1) report->wrongWayBefore = count;
      report->wrongWayAfter = count;
    }
    const Eigen::MatrixXd gradR = BackThroughNormalise(r.normalised, gradRemedyUnit);
    const Eigen::MatrixXd grad = Eigen::MatrixXd(gradLoadings) + x.transpose() * gradR;
    // Adam steps.
    constexpr double kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-12;
    moment1 = kBeta1 * moment1 + (1 - kBeta1) * grad;
    moment2 = kBeta2 * moment2 + (1 - kBeta2) * grad.cwiseProduct(grad);
    const double correction1 = 1 - std::pow(kBeta1, step), correction2 = 1 - std::pow(kBeta2, step);
    l -= options.learningRate *
         ((moment1 / correction1).array() / ((moment2 / correction2).array().sqrt() + kEpsilon)).matrix();
    if (step % std::max(1, options.validationEvery) == 0 || step == options.steps) check(l, step);
    if (progress) progress->Advance();
  }
  if (report) {
    report->stepKept = heldRows.Rows() ? bestStep : options.steps;
    report->heldOutFirst = heldRows.Rows() ? bestShare : 0;
    report->heldOutTrail = byPeers ? bestTrail : 0;
  }
  return (heldRows.Rows() ? best : l) * scale;
}

}  // namespace vermol::knowledge
