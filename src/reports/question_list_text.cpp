#include "reports/question_list_text.h"

#include "reports/symptom_text.h"

namespace vermol {

namespace {

std::string Label(int place) {
  std::string label = std::to_string(place) + "/ ";
  return place < 10 ? " " + label : label;
}

std::string Name(const PatientName& name) { return std::string(name.begin(), name.end()); }

}  // namespace

std::string_view QuestionListHeading(std::span<const Question> questions) {
  return !questions.empty() && !questions.front().SeparatesFirst() ? kNothingChangesFirst : kQuestionListHeading;
}

std::array<std::string, 2> QuestionLines(const Question& question, int place, const Questionnaire& quest,
                                         const RemedyNameOf& nameOf) {
  const std::string symptom = Label(place) + SymptomText(quest, question.symptom, kQuestionListWidth - 4);
  const std::string answers = "     si presente (" + std::to_string(question.presentGrade) +
                              ") : " + Name(nameOf(question.firstIfPresent)) + "   si ausente : " +
                              Name(nameOf(question.firstIfAbsent));
  return {Fitted(symptom, kQuestionListWidth), Fitted(answers, kQuestionListWidth)};
}

}  // namespace vermol
