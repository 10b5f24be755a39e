#pragma once
// Which question to ask next: every unanswered symptom is tried both ways, graded as the leading
// remedies grade it and graded 0, and the questions come in the order of how likely the remedy
// the analysis ranks first after the answer is the right one, judged by the probability of each
// remedy given the answers so far (the second opinion's patient model), what the answer is
// expected to tell about the remedy breaking near-ties. A question whose two answers put the same remedy first
// decides nothing the listing shows, so every question that makes them differ comes first; the
// others follow in the order of how far their answers move the current first three apart. A try
// changes one symptom (and what the consistency rules derive from it), so the projection's row
// sums are updated rather than summed again.
#include <functional>
#include <span>
#include <vector>

#include "analysis/factor_data.h"
#include "analysis/posterior.h"
#include "analysis/projection.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

struct MateriaMedicaFile;

inline constexpr int kQuestionsListed = 10;

struct Question {
  int symptom = 0;
  int presentGrade = 0;    // the grade tried as the answer "present"
  double change = 0;       // the question's worth: the chance the first place after the answer is right
  int firstIfPresent = 0;  // the remedy the analysis would rank first after each answer
  int firstIfAbsent = 0;
  // How far the two answers move the current first three apart: over the three pairs, the
  // difference between the two answers' score gaps (Fisher's z), summed.
  double splitsLeaders = 0;
  int posteriorIfPresent = 0;  // the remedy the probability would put first after each answer
  int posteriorIfAbsent = 0;
  double information = 0;      // what the answer is expected to tell about the remedy, in bits

  bool SeparatesFirst() const { return firstIfPresent != firstIfAbsent; }
};

// The patient's coordinates after one more answer, as the analysis projects them (consistency
// rules applied, symptom 14 left out); equal to a full projection up to the rounding of the sums.
class AnswerProjection {
 public:
  AnswerProjection(const PassageMatrix& matrix, const SymptomProfile& patient);
  FactorCoordinates With(int symptom, int grade) const;

 private:
  // Row sums split so that a new highest grade needs no pass over the other symptoms:
  // sums = presence + highest x complementRows - complementGrades.
  struct DoubledSums {
    FactorSums presence{};
    FactorSums complementRows{};
    FactorSums complementGrades{};
  };
  void Add(DoubledSums& sums, int symptom, int grade, double sign) const;

  std::vector<FactorSums> rowVectors_;  // row r at r-1: loadings x 1000 / weight, 0 for weight 0
  SymptomProfile patient_;              // as answered
  SymptomProfile completed_;            // after the consistency rules
  DoubledSums sums_;
};

// The pictures of the remedies the analysis compares, remedy i at i-1.
std::vector<SymptomProfile> RemedyPictures(const FactorData& data, const MateriaMedicaFile& materiaMedica);

// Symptoms that may be asked: in the questionnaire, on a page the walk reaches.
using Askable = std::function<bool(int symptom)>;

// How a question's worth is judged: by the probability of each remedy (the second opinion), or,
// as the list once did, by a fixed belief that takes one answer in ten to be wrong.
enum class QuestionBelief { kPosterior, kOneInTenWrong };

// remedies[i-1] is the picture of remedy i, for the remedies the analysis compares. The best
// `count` questions: those whose answers put different remedies first, most worth first, then the
// others by splitsLeaders, then worth (equal keys: lower symptom number first); so when the first
// listed does not separate the first place, no question does. A symptom no remedy has is never
// asked. Needs both tables of `data` and a picture for every remedy compared. `posterior` holds the
// second opinion's tables for these pictures (made here when not given, without walked pages);
// `belief` chooses what judges a question's worth.
std::vector<Question> RankQuestions(const SymptomProfile& patient, const FactorData& data,
                                    std::span<const SymptomProfile> remedies, const Askable& askable,
                                    int count, const PosteriorTables* posterior = nullptr,
                                    QuestionBelief belief = QuestionBelief::kPosterior);

// What the question list shows of ranked questions: while some of them can change the first place,
// only those; a question that leaves the same remedy first either way is then not worth a line.
std::vector<Question> ListedQuestions(std::vector<Question> ranked);

}  // namespace vermol
