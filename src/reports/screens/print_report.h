#pragma once
// Prints the case report (heading, both pages, the follow-up form) on the printer chosen by
// VERMOL_PRINTER, as a job titled with the patient's name. A printer that cannot be reached, or
// fails on the way, is told in one message with its reason; the help context is restored either way.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "reports/printer_port.h"
#include "reports/screens/case_results.h"

namespace vermol {

void PrintReport(const CaseResults& results, std::span<const std::string> notices = {});
// A window's text the same way: heading, title, the lines.
void PrintText(const CaseResults& results, std::string_view title, std::span<const std::string> lines);

// The message for a printing that failed (cp850), the reason shown as the printer gave it.
std::string PrinterFailureMessage(const PrinterFailure& failure, bool reached);

}  // namespace vermol
