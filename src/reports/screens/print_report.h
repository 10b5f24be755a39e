#pragma once
// Prints the case report (heading, both pages, the follow-up form) on the printer chosen by
// VERMOL_PRINTER. A printer that cannot be reached abandons the printing silently; one that fails
// later ends it with one message. The help context is restored either way.
namespace vermol {

void PrintReport();

}  // namespace vermol
