#pragma once
// The result windows of a consultation: the case summary (page 1 of the report) and the probable
// remedies (page 2). Both work on CurrentSession() and are run inside the editor group that calls them.
#include <cstdint>

#include "platform/group.h"

namespace vermol {

// Shows the case summary of the current profile; from it Enter runs the analysis and opens the
// probable remedies. Returns the command that ended the summary (the caller's walk goes on after Esc).
std::uint16_t OpenCaseSummary(Group& editor);
// Opens the probable remedies of the current profile directly (after the analysis has filled page 2).
std::uint16_t OpenProbableRemedies(Group& editor);

}  // namespace vermol
