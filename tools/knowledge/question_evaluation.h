#pragma once
// What the question list is worth in a consultation: simulated consultations start thin (a few of
// the true remedy's symptoms and some common ones), then ask one question at a time, answered from
// the true remedy's picture (its grade when it has the symptom, 0 when not, some answers wrong),
// and the true remedy's place is read after each answer. Three ways of choosing the next question
// are compared on the same consultations and the same answers, and beside them what is within
// reach at all: asking the true remedy's own strongest symptoms, which only the simulation knows.
#include <array>
#include <string_view>
#include <vector>

#include "analysis/factor_data.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

// The question list judged by the probability of each remedy; the same list judged by the fixed
// belief it once had (one answer in ten wrong); the leading remedy's strongest unanswered symptom;
// a random one; the question that tells most about the remedy under the probability (plain
// information gain, whatever the analysis would make of it); the true remedy's strongest.
enum class QuestionChoice { kQuestionList, kFixedBelief, kLeadingKeynote, kRandom, kInformation, kTrueKeynote };
inline constexpr std::array kQuestionChoices{QuestionChoice::kQuestionList, QuestionChoice::kFixedBelief,
                                             QuestionChoice::kLeadingKeynote, QuestionChoice::kRandom,
                                             QuestionChoice::kInformation, QuestionChoice::kTrueKeynote};

// How the simulated patient answers. One in ten wrong: the picture (its grade, or 0), one answer in
// ten turned (0 for a present symptom, 2 to 6 for an absent one), as the fixed belief assumes.
// Presence by grade: a symptom of the picture is present with a chance of grade / 9 (its grade
// moved by -1..+1), one it lacks with 0.3 x the share of remedies having it (graded 2 to 6).
// Spontaneous 30 %: the consultation starts from 30 % of the picture's present symptoms (grades
// -1..+1) and the common ones, then answers by grade as above.
enum class ConsultationAnswers { kOneInTenWrong, kPresenceByGrade, kSpontaneous30 };
inline constexpr std::array kConsultationAnswers{ConsultationAnswers::kOneInTenWrong,
                                                 ConsultationAnswers::kPresenceByGrade,
                                                 ConsultationAnswers::kSpontaneous30};
std::string_view ConsultationAnswersName(ConsultationAnswers answers);
std::string_view QuestionChoiceName(QuestionChoice choice);

struct ConsultationSettings {
  int seeds = 1;            // consultations per remedy
  int questions = 20;       // asked in each
  int trueSymptoms = 3;     // of the true remedy's present symptoms, at the start
  int commonSymptoms = 2;   // among the symptoms most remedies have, at the start
  double wrongAnswers = 0.1;
  int threads = 0;  // 0: one per core; the counts are the same for any number
  ConsultationAnswers answers = ConsultationAnswers::kOneInTenWrong;
};

class Progress;

struct ConsultationRates {
  int consultations = 0;
  std::vector<int> firstAfter;  // [k]: consultations with the true remedy first after k questions
  std::vector<int> posteriorFirstAfter;  // the same for the probability's first
  double FirstShare(int k) const;
  double PosteriorFirstShare(int k) const;
  // The fewest questions after which the true remedy is first in at least `share` of them; -1
  // when the questions asked never get there.
  int QuestionsToReach(double share) const;
};

// remedies[i-1] is remedy i's picture; data holds their coordinates. One result per choice, in
// the order of kQuestionChoices. `progress`, when given, counts the consultations.
std::array<ConsultationRates, kQuestionChoices.size()> EvaluateQuestions(
    const std::vector<SymptomProfile>& remedies, const FactorData& data, const ConsultationSettings& settings,
    Progress* progress = nullptr);

}  // namespace vermol::knowledge
