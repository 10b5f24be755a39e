#pragma once
// Prints the case report (heading, both pages, the follow-up form) on the printer chosen by
// VERMOL_PRINTER. A printer that cannot be reached abandons the printing silently; one that fails
// later ends it with one message. The help context is restored either way.
#include <span>
#include <string>
#include <string_view>

namespace vermol {

void PrintReport();
// A window's text the same way: heading, title, the lines.
void PrintText(std::string_view title, std::span<const std::string> lines);

}  // namespace vermol
