#pragma once
// The window that says why a remedy of the probable remedies stands where it does, opened by the
// digit of its place (0 for the tenth). Its text scrolls; F9 prints it.
#include <cstdint>

#include "analysis/ranking.h"
#include "platform/views/group.h"
#include "reports/screens/case_results.h"

namespace vermol {

// The remedy at `place` (1 to 10) of the ranking of the case's profile. Returns 0 after Esc, else
// the command that closed it.
CommandId OpenExplanation(CaseResults& results, Group& editor, const Ranking& ranking, int place);

}  // namespace vermol
