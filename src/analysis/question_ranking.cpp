#include "analysis/question_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
// The remedies whose standing a question is judged by.
constexpr std::size_t kLeadingRemedies = 60;

std::int64_t Dot(const FactorCoordinates& a, const FactorCoordinates& b) {
  std::int64_t dot = 0;
  for (std::size_t j = 0; j < a.size(); ++j) dot += static_cast<std::int32_t>(a[j]) * b[j];
  return dot;
}

double Length(const FactorCoordinates& a) { return std::sqrt(static_cast<double>(Dot(a, a))); }

// What the analysis would make of the patient's coordinates after one answer: the remedy it ranks
// first, and the scores of the leading remedies of the current analysis.
struct AnswerOutcome {
  int first = 0;
  std::vector<double> leaderScores;
};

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
  }

  const std::vector<int>& Leaders() const { return leaders_; }

  AnswerOutcome Outcome(const FactorCoordinates& patient) {
    std::int64_t best = INT64_MIN;
    if (narrow_) {
      NarrowDots(patient);
      for (std::size_t i = 0; i < remedies_.size(); ++i) dots_[i] = narrowDots_[i];
    } else {
      for (std::size_t i = 0; i < remedies_.size(); ++i) dots_[i] = Dot(patient, remedies_[i]);
    }
    for (const std::int64_t dot : dots_) best = std::max(best, dot);
    AnswerOutcome outcome;
    // The earliest remedy with the best score, as the ranking's sort leaves it.
    const double bestScore = LikenessScore(best);
    for (std::size_t i = 0; i < remedies_.size(); ++i) {
      if (dots_[i] >= best - kSameScoreBand && LikenessScore(dots_[i]) == bestScore) {
        outcome.first = static_cast<int>(i) + 1;
        break;
      }
    }
    for (const int leader : leaders_) outcome.leaderScores.push_back(LikenessScore(dots_[static_cast<std::size_t>(leader - 1)]));
    return outcome;
  }

 private:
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
  std::vector<std::int64_t> dots_;
  bool narrow_ = false;
};

// How far an answer moves the leading remedies apart: their standing is a weight e^(10 z) on each
// one's score z, normalised, and an answer changes it by half the sum of the absolute differences
// between the weights before and after the analysis is run with it. The change of a question is
// that of each answer, weighted by how likely the answer is: the share of the weight on remedies
// whose picture has the symptom, or lacks it, where 9 answers in 10 agree with the picture.
constexpr double kSharpness = 10;
constexpr double kAnswerAgrees = 0.9;

std::vector<double> Standing(const std::vector<double>& scores) {
  std::vector<double> weights(scores.size());
  if (scores.empty()) return weights;
  const double best = *std::max_element(scores.begin(), scores.end());
  double sum = 0;
  for (std::size_t i = 0; i < scores.size(); ++i) sum += weights[i] = std::exp(kSharpness * (scores[i] - best));
  for (double& weight : weights) weight /= sum;
  return weights;
}

double Moved(const std::vector<double>& before, const std::vector<double>& after) {
  double moved = 0;
  for (std::size_t i = 0; i < before.size(); ++i) moved += std::fabs(after[i] - before[i]);
  return moved / 2;
}

double Change(const std::vector<double>& standing, const std::vector<bool>& having, const AnswerOutcome& present,
              const AnswerOutcome& absent) {
  double likelyPresent = 0;
  for (std::size_t i = 0; i < standing.size(); ++i) likelyPresent += standing[i] * (having[i] ? kAnswerAgrees : 1 - kAnswerAgrees);
  return likelyPresent * Moved(standing, Standing(present.leaderScores)) +
         (1 - likelyPresent) * Moved(standing, Standing(absent.leaderScores));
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
                                    int count) {
  if (!data.passageMatrix || !data.remedyCoordinates || remedies.size() < static_cast<std::size_t>(std::max<int>(data.remedyCount, 0))) {
    throw std::logic_error("questions without factor data or remedy pictures");
  }
  SymptomProfile completed = patient;
  ApplyConsistencyRules(completed);
  const FactorCoordinates now = ProjectProfile(*data.passageMatrix, completed);
  Scorer scorer(data, now);
  const AnswerProjection projection(*data.passageMatrix, patient);
  const std::vector<double> standing = Standing(scorer.Outcome(now).leaderScores);
  std::vector<Question> questions;
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
    if (patient[symptom] >= 0 || symptom == kSymptomLeftOut || !askable(symptom)) continue;
    const int grade = PresentGrade(symptom, scorer.Leaders(), remedies);
    if (grade <= 0) continue;
    std::vector<bool> having;
    for (const int leader : scorer.Leaders()) having.push_back(remedies[static_cast<std::size_t>(leader - 1)][symptom] > 0);
    const AnswerOutcome present = scorer.Outcome(projection.With(symptom, grade));
    const AnswerOutcome absent = scorer.Outcome(projection.With(symptom, 0));
    questions.push_back(Question{symptom, grade, Change(standing, having, present, absent), present.first, absent.first});
  }
  std::stable_sort(questions.begin(), questions.end(),
                   [](const Question& a, const Question& b) { return a.change > b.change; });
  if (questions.size() > static_cast<std::size_t>(std::max(count, 0))) questions.resize(static_cast<std::size_t>(std::max(count, 0)));
  return questions;
}

}  // namespace vermol
