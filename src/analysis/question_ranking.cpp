#include "analysis/question_ranking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "analysis/consistency_rules.h"
#include "analysis/ranking.h"
#include "records/materia_medica_file.h"

namespace vermol {

namespace {

// Dots this far below the best may still give the same score (the score is 0 within a
// correlation of 0.001 and saturates above 0.9999), so they are compared by score.
constexpr std::int64_t kSameScoreBand = 200000;
// Every partial sum of a dot product stays below the product of the two lengths.
constexpr double kNarrowLimit = 2147483647.0;
constexpr double kLongestProjection = 10100;  // 10000 and the rounding of 38 coordinates
// The remedies whose grade a symptom is tried with when present.
constexpr std::size_t kLeadingRemedies = 60;

std::int64_t Dot(const FactorCoordinates& a, const FactorCoordinates& b) {
  std::int64_t dot = 0;
  for (std::size_t j = 0; j < a.size(); ++j) dot += static_cast<std::int32_t>(a[j]) * b[j];
  return dot;
}

double Length(const FactorCoordinates& a) { return std::sqrt(static_cast<double>(Dot(a, a))); }

class Scorer {
 public:
  // The leading remedies: the best scored for the patient as answered so far.
  Scorer(const FactorData& data, const FactorCoordinates& patient) {
    double longest = 0;
    for (int remedy = 1; remedy <= data.remedyCount && remedy <= kCoordinateRecords; ++remedy) {
      remedies_.push_back(RecordCoordinates(*data.remedyCoordinates, remedy));
      longest = std::max(longest, Length(remedies_.back()));
      for (std::size_t j = 0; j < columns_.size(); ++j) columns_[j][static_cast<std::size_t>(remedy - 1)] = remedies_.back()[j];
    }
    // A projection is at most 38 x 32767 long; a cache of projections keeps near 10000.
    narrow_ = longest * kLongestProjection < kNarrowLimit;
    dots_.resize(remedies_.size());
    std::vector<std::pair<std::int64_t, int>> order;
    for (std::size_t i = 0; i < remedies_.size(); ++i) order.emplace_back(-Dot(patient, remedies_[i]), static_cast<int>(i) + 1);
    const std::size_t leading = std::min<std::size_t>(kLeadingRemedies, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(leading), order.end());
    for (std::size_t i = 0; i < leading; ++i) leaders_.push_back(order[i].second);
    // The first three as the listing has them: by score, equal scores by remedy number.
    std::vector<std::pair<double, int>> ranked;
    for (std::size_t i = 0; i < remedies_.size(); ++i) ranked.emplace_back(-LikenessScore(-order[i].first), order[i].second);
    const std::size_t top = std::min(topThree_.size(), ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(top), ranked.end());
    for (std::size_t i = 0; i < top; ++i) topThree_[i] = ranked[i].second;
  }

  const std::vector<int>& Leaders() const { return leaders_; }

  struct Outcome {
    int first = 0;                    // the remedy the analysis would rank first
    std::array<double, 3> topThree{};  // the scores of today's first three
  };
  // What the analysis would make of these coordinates.
  Outcome Score(const FactorCoordinates& patient) {
    Outcome outcome{First(patient), {}};
    for (std::size_t i = 0; i < topThree_.size(); ++i) {
      if (topThree_[i] > 0) outcome.topThree[i] = LikenessScore(dots_[static_cast<std::size_t>(topThree_[i] - 1)]);
    }
    return outcome;
  }

 private:
  // The remedy the analysis would rank first for these coordinates; leaves every dot in dots_.
  int First(const FactorCoordinates& patient) {
    std::int64_t best = INT64_MIN;
    if (narrow_) {
      NarrowDots(patient);
      for (std::size_t i = 0; i < remedies_.size(); ++i) dots_[i] = narrowDots_[i];
    } else {
      for (std::size_t i = 0; i < remedies_.size(); ++i) dots_[i] = Dot(patient, remedies_[i]);
    }
    for (const std::int64_t dot : dots_) best = std::max(best, dot);
    // The earliest remedy with the best score, as the ranking's sort leaves it.
    const double bestScore = LikenessScore(best);
    for (std::size_t i = 0; i < remedies_.size(); ++i) {
      if (dots_[i] >= best - kSameScoreBand && LikenessScore(dots_[i]) == bestScore) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  }

  // All dot products at once, axis by axis over fixed-length columns, in 32 bits: the compiler
  // makes wide multiply-adds of it. Only when the lengths keep every partial sum in range.
  void NarrowDots(const FactorCoordinates& patient) {
    narrowDots_.fill(0);
    for (std::size_t j = 0; j < columns_.size(); ++j) {
      const std::int32_t p = patient[j];
      const auto& column = columns_[j];
      for (std::size_t i = 0; i < column.size(); ++i) narrowDots_[i] += p * column[i];
    }
  }

  std::vector<FactorCoordinates> remedies_;
  std::array<std::array<std::int16_t, kCoordinateRecords>, kFactorAxes> columns_{};  // 0 past the count
  std::array<std::int32_t, kCoordinateRecords> narrowDots_{};
  std::vector<int> leaders_;
  std::array<int, 3> topThree_{};  // 0 past the count
  std::vector<std::int64_t> dots_;
  bool narrow_ = false;
};

// The belief over the remedies compared, from how well each picture agrees with every answer
// so far: an answer agrees when it is present where the picture has the symptom and 0 where the
// picture lacks it, and one answer in ten is taken to be wrong; a present answer agrees the less
// the further its grade is from the picture's. Symptom 14, which no analysis reads, counts not.
constexpr double kWrongAnswer = 0.1;
constexpr double kPerGradeApart = 1;  // log-likelihood lost per grade between patient and picture

std::vector<double> Belief(const SymptomProfile& patient, std::span<const SymptomProfile> remedies) {
  const double agree = std::log(1 - kWrongAnswer), disagree = std::log(kWrongAnswer);
  std::vector<double> belief(remedies.size());
  double best = -HUGE_VAL;
  for (std::size_t r = 0; r < remedies.size(); ++r) {
    double log = 0;
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      if (patient[s] < 0 || s == kSymptomLeftOut) continue;
      const bool has = remedies[r][s] > 0;
      log += (patient[s] > 0) == has ? agree : disagree;
      if (patient[s] > 0 && has) log -= kPerGradeApart * std::abs(patient[s] - remedies[r][s]);
    }
    best = std::max(best, belief[r] = log);
  }
  double sum = 0;
  for (double& b : belief) sum += b = std::exp(b - best);
  for (double& b : belief) b /= sum;
  return belief;
}

double LikelihoodOf(bool present, const SymptomProfile& picture, int symptom) {
  return present == (picture[symptom] > 0) ? 1 - kWrongAnswer : kWrongAnswer;
}

double BinaryEntropy(double p) { return p <= 0 || p >= 1 ? 0 : -(p * std::log2(p) + (1 - p) * std::log2(1 - p)); }

// What a question is worth: the chance that the remedy the analysis ranks first after the answer
// is the right one, over both answers, under the belief. What the answer is expected to tell
// (the entropy of the answer) breaks near-ties, so that questions which do not yet change the
// first place still narrow the candidates.
constexpr double kTellingWeight = 0.01;

double Worth(int symptom, std::span<const SymptomProfile> remedies, const std::vector<double>& belief,
             int firstIfPresent, int firstIfAbsent) {
  double present = 0;
  for (std::size_t r = 0; r < belief.size(); ++r) present += belief[r] * LikelihoodOf(true, remedies[r], symptom);
  // The belief in `first` and that the answer is `answer`.
  const auto rightAfter = [&](bool answer, int first) {
    if (first < 1 || first > static_cast<int>(belief.size())) return 0.0;
    const auto r = static_cast<std::size_t>(first - 1);
    return belief[r] * LikelihoodOf(answer, remedies[r], symptom);
  };
  return rightAfter(true, firstIfPresent) + rightAfter(false, firstIfAbsent) + kTellingWeight * BinaryEntropy(present);
}

// The same criterion under the second opinion: the chance that the analysis's first after the
// answer is the right remedy, the answer's chance taken from each remedy's patient model; what the
// answer is expected to tell about the remedy (its mutual information with it) breaks near-ties.
struct PosteriorJudgement {
  double worth = 0, information = 0;
  int firstIfPresent = 0, firstIfAbsent = 0;
};

PosteriorJudgement JudgeByPosterior(int symptom, int grade, int nowCategory, std::span<const SymptomProfile> remedies,
                                    const PosteriorTables& tables, const std::vector<double>& belief, double sharpness,
                                    int analysisIfPresent, int analysisIfAbsent) {
  PosteriorJudgement judgement;
  double present = 0, conditional = 0;
  double bestPresent = -HUGE_VAL, bestAbsent = -HUGE_VAL;
  for (std::size_t r = 0; r < belief.size(); ++r) {
    const int g = remedies[r][symptom];
    const double p = tables.PresentChance(symptom, g);
    present += belief[r] * p;
    conditional += belief[r] * BinaryEntropy(p);
    if (belief[r] <= 0) continue;
    // The belief's log back on the tables' scale (up to a term common to every remedy), so that one
    // answer's evidence adds to it; which remedy is first does not depend on the scale after.
    const double now = std::log(belief[r]) / sharpness - tables.AnswerEvidence(symptom, g, nowCategory);
    const double ifPresent = now + tables.AnswerEvidence(symptom, g, grade);
    const double ifAbsent = now + tables.AnswerEvidence(symptom, g, PosteriorTables::kDenied);
    if (ifPresent > bestPresent) bestPresent = ifPresent, judgement.firstIfPresent = static_cast<int>(r) + 1;
    if (ifAbsent > bestAbsent) bestAbsent = ifAbsent, judgement.firstIfAbsent = static_cast<int>(r) + 1;
  }
  const auto rightAfter = [&](bool answer, int first) {
    if (first < 1 || first > static_cast<int>(belief.size())) return 0.0;
    const auto r = static_cast<std::size_t>(first - 1);
    const double p = tables.PresentChance(symptom, remedies[r][symptom]);
    return belief[r] * (answer ? p : 1 - p);
  };
  judgement.information = std::max(0.0, BinaryEntropy(present) - conditional);
  judgement.worth = rightAfter(true, analysisIfPresent) + rightAfter(false, analysisIfAbsent) +
                    kTellingWeight * judgement.information;
  return judgement;
}

// How far the two answers move the current first three apart: over the three pairs, how much
// the gap between their scores differs from one answer to the other. An order the answers swap
// counts by how far it swaps, a shift of all three alike counts nothing. It is the analysis's own
// view, as the listing would show it, and costs three scores per try.
double SplitOfLeaders(const std::array<double, 3>& present, const std::array<double, 3>& absent) {
  double split = 0;
  for (std::size_t i = 0; i < present.size(); ++i) {
    for (std::size_t j = i + 1; j < present.size(); ++j)
      split += std::abs((present[i] - present[j]) - (absent[i] - absent[j]));
  }
  return split;
}

// The grade "present" is tried with: the grade of the best placed leading remedy that has the
// symptom, else the highest of any remedy; 0 when no remedy has it.
int PresentGrade(int symptom, const std::vector<int>& leaders, std::span<const SymptomProfile> remedies) {
  for (const int leader : leaders) {
    if (const int grade = remedies[static_cast<std::size_t>(leader - 1)][symptom]; grade > 0) return grade;
  }
  int grade = 0;
  for (const SymptomProfile& remedy : remedies) grade = std::max<int>(grade, remedy[symptom]);
  return grade;
}

}  // namespace

AnswerProjection::AnswerProjection(const PassageMatrix& matrix, const SymptomProfile& patient)
    : rowVectors_(kPassageRows), patient_(patient), completed_(patient) {
  for (int row = 1; row <= kPassageRows; ++row) {
    const std::int16_t weight = RowWeight(matrix, row);
    if (weight == 0) continue;  // as in the projection, such a row says nothing
    FactorSums& vector = rowVectors_[static_cast<std::size_t>(row - 1)];
    for (int axis = 1; axis <= kFactorAxes; ++axis)
      vector[static_cast<std::size_t>(axis - 1)] = RowLoading(matrix, row, axis) * 1000.0 / weight;
  }
  ApplyConsistencyRules(completed_);
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) Add(sums_, symptom, completed_[symptom], 1);
}

void AnswerProjection::Add(DoubledSums& sums, int symptom, int grade, double sign) const {
  if (grade < 0 || symptom == kSymptomLeftOut) return;
  const FactorSums& presence = rowVectors_[static_cast<std::size_t>(2 * symptom - 2)];
  const FactorSums& complement = rowVectors_[static_cast<std::size_t>(2 * symptom - 1)];
  for (std::size_t j = 0; j < presence.size(); ++j) {
    sums.presence[j] += sign * grade * presence[j];
    sums.complementRows[j] += sign * complement[j];
    sums.complementGrades[j] += sign * grade * complement[j];
  }
}

FactorCoordinates AnswerProjection::With(int symptom, int grade) const {
  SymptomProfile answered = patient_;
  answered[symptom] = static_cast<std::int8_t>(grade);
  ApplyConsistencyRules(answered);
  DoubledSums sums = sums_;
  int highest = 0;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (s != kSymptomLeftOut) highest = std::max<int>(highest, answered[s]);
    if (answered[s] == completed_[s]) continue;
    Add(sums, s, completed_[s], -1);
    Add(sums, s, answered[s], 1);
  }
  FactorSums total{};
  for (std::size_t j = 0; j < total.size(); ++j)
    total[j] = sums.presence[j] + highest * sums.complementRows[j] - sums.complementGrades[j];
  return CoordinatesOfSums(total);
}

std::vector<SymptomProfile> RemedyPictures(const FactorData& data, const MateriaMedicaFile& materiaMedica) {
  std::vector<SymptomProfile> pictures;
  for (int remedy = 1; remedy <= data.remedyCount; ++remedy) pictures.push_back(materiaMedica.image.Profile(remedy));
  return pictures;
}

std::vector<Question> RankQuestions(const SymptomProfile& patient, const FactorData& data,
                                    std::span<const SymptomProfile> remedies, const Askable& askable,
                                    int count, const PosteriorTables* posterior, QuestionBelief judge) {
  if (!data.passageMatrix || !data.remedyCoordinates || remedies.size() < static_cast<std::size_t>(std::max<int>(data.remedyCount, 0))) {
    throw std::logic_error("questions without factor data or remedy pictures");
  }
  SymptomProfile completed = patient;
  ApplyConsistencyRules(completed);
  const FactorCoordinates now = ProjectProfile(*data.passageMatrix, completed);
  Scorer scorer(data, now);
  const AnswerProjection projection(*data.passageMatrix, patient);
  const std::span<const SymptomProfile> compared =
      remedies.first(static_cast<std::size_t>(std::max<int>(data.remedyCount, 0)));
  std::optional<PosteriorTables> ownTables;
  if (!posterior || posterior->RemedyCount() != static_cast<int>(compared.size())) posterior = &ownTables.emplace(compared, std::span<const int>());
  const std::vector<double> probabilities = posterior->Probabilities(patient);
  const std::vector<double> belief = judge == QuestionBelief::kPosterior ? probabilities : Belief(patient, compared);
  const auto category = posterior->Categories(patient);
  const double sharpness = posterior->Sharpness(patient);
  std::vector<Question> questions;
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
    if (patient[symptom] >= 0 || symptom == kSymptomLeftOut || !askable(symptom)) continue;
    const int grade = PresentGrade(symptom, scorer.Leaders(), compared);
    if (grade <= 0) continue;
    const Scorer::Outcome present = scorer.Score(projection.With(symptom, grade));
    const Scorer::Outcome absent = scorer.Score(projection.With(symptom, 0));
    Question question{symptom, grade, 0, present.first, absent.first, SplitOfLeaders(present.topThree, absent.topThree)};
    const PosteriorJudgement judged = JudgeByPosterior(symptom, grade, category[static_cast<std::size_t>(symptom)], compared,
                                                       *posterior, probabilities, sharpness, present.first, absent.first);
    question.change = judge == QuestionBelief::kPosterior ? judged.worth : Worth(symptom, compared, belief, present.first, absent.first);
    question.posteriorIfPresent = judged.firstIfPresent;
    question.posteriorIfAbsent = judged.firstIfAbsent;
    question.information = judged.information;
    questions.push_back(question);
  }
  // A question whose answers leave the same remedy first shows no choice in the listing's first
  // place, however likely the belief finds that remedy; it comes after every one that does.
  std::stable_sort(questions.begin(), questions.end(), [](const Question& a, const Question& b) {
    if (a.SeparatesFirst() != b.SeparatesFirst()) return a.SeparatesFirst();
    if (!a.SeparatesFirst() && a.splitsLeaders != b.splitsLeaders) return a.splitsLeaders > b.splitsLeaders;
    return a.change > b.change;
  });
  if (questions.size() > static_cast<std::size_t>(std::max(count, 0))) questions.resize(static_cast<std::size_t>(std::max(count, 0)));
  return questions;
}

std::vector<Question> ListedQuestions(std::vector<Question> ranked) {
  if (!ranked.empty() && ranked.front().SeparatesFirst())
    std::erase_if(ranked, [](const Question& q) { return !q.SeparatesFirst(); });
  return ranked;
}

}  // namespace vermol
