#pragma once
// What printing the case report sends, byte for byte: each printed line is indented by four spaces,
// passes through the printer's character replacements, leaves code page 850 as UTF-8 and ends with
// CR LF; the form ends with a form feed.
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "reports/report_pages.h"

namespace vermol {

// The cp850 accents the printer has no glyph for become their plain letter, the degree sign a blank.
char PrinterCharacter(char c);
// "    " + the replaced text, as UTF-8, then CR LF.
std::string PrintLine(std::string_view cp850);
// A bare end of line.
std::string EmptyPrintLine();
// The heading line's text: the first 43 characters of the header text, then the date and clock
// text, its colon shown.
std::string ReportHeading(std::string_view headerText, std::string_view clockText);
// Everything after the opening empty line: heading, both pages, the repertorisation's first rows
// (when there are any), the follow-up form, the form feed. The notices (the second opinion's, when
// it differs) follow the listing's rule on its line.
std::string ReportBody(std::string_view heading, const ReportPages& pages, std::span<const std::string> notices = {},
                       std::span<const std::string> grid = {});
// The same for a window's text: heading, its title, its lines, the form feed.
std::string TextBody(std::string_view heading, std::string_view title, std::span<const std::string> lines);
// A text too wide for one sheet: one such body per page, each with the heading and the title.
std::string TextPagesBody(std::string_view heading, std::string_view title,
                          std::span<const std::vector<std::string>> pages);

}  // namespace vermol
