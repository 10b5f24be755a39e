#pragma once
// Prints the case report (heading, both pages, the follow-up form) on the printer chosen by
// VERMOL_PRINTER, as a job titled with the patient's name. A printer that cannot be reached, or
// fails on the way, is told in one message with its reason, a report that went out on the status
// line; the help context is restored either way.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/printer_port.h"
#include "reports/screens/case_results.h"

namespace vermol {

// notices: the lines shown beside the listing's rule; grid: the repertorisation's lines for the
// report, when the analysis has run.
void PrintReport(const CaseResults& results, std::span<const std::string> notices = {},
                 std::span<const std::string> grid = {});
// A window's text the same way: heading, title, the lines.
void PrintText(const CaseResults& results, std::string_view title, std::span<const std::string> lines);
// A text in pages, each printed as PrintText prints one.
void PrintPages(const CaseResults& results, std::string_view title, std::span<const std::vector<std::string>> pages);

// The message for a printing that failed (cp850), the reason shown as the printer gave it.
std::string PrinterFailureMessage(const PrinterFailure& failure, bool reached);
// The status line's word once a report went out (cp850): "Informe enviado a la impresora PDF
// (trabajo PDF-12)" for the spooler, "Informe escrito en FILE" for a file or a device.
std::string PrintedMessage(const PrinterSettings& settings, std::string_view jobId);

}  // namespace vermol
