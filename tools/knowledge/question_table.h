#pragma once
// The table of `evaluate --questions`: simulated consultations, one row per way of choosing the
// next question.
#include "knowledge/knowledge_base.h"

namespace vermol::knowledge {

// Prints the table on standard output; returns the exit code.
int PrintQuestionTable(const KnowledgeBase& base, int seeds);

}  // namespace vermol::knowledge
