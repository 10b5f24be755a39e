#include "reports/screens/result_windows.h"

#include "shell/commands.h"

namespace vermol {

std::uint16_t OpenCaseSummary(Group& /*editor*/) { return cmd::kCancel; }

std::uint16_t OpenProbableRemedies(Group& /*editor*/) { return cmd::kCancel; }

}  // namespace vermol
