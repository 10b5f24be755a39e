#pragma once
// The text of the "Preguntas" window: a heading, then two lines per question, the symptom and the
// remedy each answer would put first, by the analysis and, where it differs, by the probability.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "analysis/question_ranking.h"
#include "reports/result_listing.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {

inline constexpr std::size_t kQuestionListWidth = 76;
inline constexpr std::string_view kQuestionListTitle = "-=- Preguntas -=-";
inline constexpr std::string_view kQuestionListHeading =
    "Sintomas por preguntar; primer remedio : analisis / probabilidad si difiere";
inline constexpr std::string_view kNoQuestionLeft = "  No queda ningun sintoma por preguntar.";
// In the heading's place when no question can change the first remedy: the list then holds the
// questions whose answers move the first three apart most.
inline constexpr std::string_view kNothingChangesFirst =
    "Ninguna respuesta cambia el primer remedio; separan los tres primeros :";
static_assert(kNothingChangesFirst.size() <= kQuestionListWidth);

// The heading for the list as RankQuestions orders it.
std::string_view QuestionListHeading(std::span<const Question> questions);

// place 1 to 10.
std::array<std::string, 2> QuestionLines(const Question& question, int place, const Questionnaire& quest,
                                         const RemedyNameOf& nameOf);

}  // namespace vermol
