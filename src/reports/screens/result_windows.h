#pragma once
// The result windows of a consultation: the case summary (page 1 of the report) and the probable
// remedies (page 2). Both are run inside the editor group that calls them.
#include <cstdint>
#include <optional>

#include "analysis/analyse_profile.h"
#include "platform/views/group.h"
#include "reports/screens/case_results.h"

namespace vermol {

// Makes the typed grades the case's profile and shows its summary; from it Enter runs the analysis
// and opens the probable remedies. Returns the command that ended the summary: 0 after Esc (the
// caller's walk goes on), Alt-X, F1, or kGoToSymptom when a symptom was chosen in the question list
// (the walk's targets lead there, or it is the open page's current one).
CommandId OpenCaseSummary(CaseResults& results, Group& editor);
// Opens the probable remedies of the analysis that filled page 2 (none when it could not be made):
// a digit explains the remedy at that place, '?' lists the questions to ask next.
CommandId OpenProbableRemedies(CaseResults& results, Group& editor, const std::optional<Analysis>& analysis);

}  // namespace vermol
