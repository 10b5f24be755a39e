#pragma once
// The table of `evaluate --questions`: simulated consultations, one row per way of choosing the
// next question.
#include "knowledge/knowledge_base.h"

namespace vermol::knowledge {

class Progress;

// Prints the table on standard output; returns the exit code. `threads` as ConsultationSettings's.
int PrintQuestionTable(const KnowledgeBase& base, int seeds, int threads = 0, Progress* progress = nullptr);

}  // namespace vermol::knowledge
