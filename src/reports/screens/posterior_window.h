#pragma once
// "Probabilidades": the second opinion beside the probable remedies, never instead of them: the ten
// most probable remedies with their probability and their place in the factor listing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/views/group.h"
#include "reports/screens/case_results.h"

namespace vermol {

// The probability of every remedy compared (remedy i at i-1) for the case's profile, pages as
// the questionnaire has them; empty without an analysis.
std::vector<double> CaseProbabilities(const CaseResults& results);

// Shows the lines (PosteriorLines) until Esc (gives 0) or an ending command.
CommandId OpenPosterior(CaseResults& results, Group& editor, std::vector<std::string> lines);

}  // namespace vermol
