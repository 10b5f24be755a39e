#include "reports/question_list_text.h"

#include "reports/explanation_text.h"
#include "reports/symptom_text.h"

namespace vermol {

namespace {

std::string Label(int place) {
  std::string label = std::to_string(place) + "/ ";
  return place < 10 ? " " + label : label;
}

// The remedy each ranking would put first: the analysis's, then " / " and the probability's
// where it differs; names cut to `width` characters.
std::string Firsts(int analysis, int posterior, const RemedyNameOf& nameOf, std::size_t width) {
  std::string text = TrimmedName(nameOf(analysis)).substr(0, width);
  if (posterior != 0 && posterior != analysis) text += " / " + TrimmedName(nameOf(posterior)).substr(0, width);
  return text;
}

}  // namespace

std::string_view QuestionListHeading(std::span<const Question> questions) {
  return !questions.empty() && !questions.front().SeparatesFirst() ? kNothingChangesFirst : kQuestionListHeading;
}

std::array<std::string, 2> QuestionLines(const Question& question, int place, const Questionnaire& quest,
                                         const RemedyNameOf& nameOf) {
  const std::string symptom = Label(place) + SymptomText(quest, question.symptom, kQuestionListWidth - 4);
  std::string answers;
  // Full names where they fit, else each cut until the line does.
  for (std::size_t width = kNameLength; width >= 8; --width) {
    answers = "     si presente (" + std::to_string(question.presentGrade) + ") : " +
              Firsts(question.firstIfPresent, question.posteriorIfPresent, nameOf, width) + "   si ausente : " +
              Firsts(question.firstIfAbsent, question.posteriorIfAbsent, nameOf, width);
    if (answers.size() <= kQuestionListWidth) break;
  }
  return {Fitted(symptom, kQuestionListWidth), Fitted(answers, kQuestionListWidth)};
}

}  // namespace vermol
