#pragma once
// "Preguntas": the unanswered symptoms whose answer would most likely leave the right remedy
// first, among those whose two answers put different remedies first; when no answer can change
// the first remedy, the heading says so and the list holds those that split the first three.
// Enter on one goes to it on its questionnaire page, as the index does.
#include <cstdint>

#include "platform/views/group.h"
#include "reports/screens/case_results.h"

namespace vermol {

// For the case's profile. Returns 0 after Esc; 112 when a symptom was chosen (the walk's targets
// then lead to it); else the command that closed it.
CommandId OpenQuestionList(CaseResults& results, Group& editor);

}  // namespace vermol
