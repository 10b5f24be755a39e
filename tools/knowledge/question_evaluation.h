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
#include "questionnaire/profile.h"

namespace vermol::knowledge {

enum class QuestionChoice { kQuestionList, kLeadingKeynote, kRandom, kTrueKeynote };
inline constexpr std::array kQuestionChoices{QuestionChoice::kQuestionList, QuestionChoice::kLeadingKeynote,
                                             QuestionChoice::kRandom, QuestionChoice::kTrueKeynote};
std::string_view QuestionChoiceName(QuestionChoice choice);

struct ConsultationSettings {
  int seeds = 1;            // consultations per remedy
  int questions = 20;       // asked in each
  int trueSymptoms = 3;     // of the true remedy's present symptoms, at the start
  int commonSymptoms = 2;   // among the symptoms most remedies have, at the start
  double wrongAnswers = 0.1;
  int threads = 0;  // 0: one per core; the counts are the same for any number
};

class Progress;

struct ConsultationRates {
  int consultations = 0;
  std::vector<int> firstAfter;  // [k]: consultations with the true remedy first after k questions
  double FirstShare(int k) const;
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
