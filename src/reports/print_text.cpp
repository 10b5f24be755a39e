/*
 * Composes the complete text of a printout as one string, which the caller then sends. Text passes
 * through PrintLine, which indents, replaces and converts it, while blank separators and form
 * feeds are added directly. ReportBody joins the two report pages with the optional grid and the
 * follow-up form. TextBody does the same for a single window, and TextPagesBody repeats it for
 * several sheets.
 */
#include "reports/print_text.h"

#include "platform/terminal/cp850.h"
#include "platform/terminal/cp850_literal.h"
#include "reports/clock_text.h"

namespace vermol {

namespace {

constexpr std::string_view kIndent = "    ";
constexpr std::string_view kEndOfLine = "\r\n";
constexpr char kFormFeed = '\f';
constexpr std::size_t kHeaderPart = 43;
constexpr int kPrintedSummaryLines = 20;

}  // namespace

char PrinterCharacter(char c) {
  // Without the unsigned cast, codes above 127 would be negative where char is signed and would
  // match no case. Accents not listed, such as ó (162), pass unchanged.
  switch (static_cast<unsigned char>(c)) {
    case 131: case 133: return 'a';             // â à
    case 130: case 136: case 138: return 'e';   // é ê è
    case 139: case 140: return 'i';             // ï î
    case 147: return 'o';                       // ô
    case 150: case 151: return 'u';             // û ù
    case 248: return ' ';                       // °
    default: return c;
  }
}

std::string PrintLine(std::string_view cp850) {
  std::string text(cp850);
  // Replacement must come before the conversion: it compares single cp850 bytes, and in UTF-8 an
  // accented letter takes several.
  for (char& c : text) c = PrinterCharacter(c);
  return std::string(kIndent) + Cp850ToUtf8(text) + std::string(kEndOfLine);
}

// Unlike PrintLine with an empty text, this sends no indent.
std::string EmptyPrintLine() { return std::string(kEndOfLine); }

// A full header gives 43 characters, and the 36 of the clock bring the line to 79 before the
// indent. A shorter header is not padded, so the clock moves left.
std::string ReportHeading(std::string_view headerText, std::string_view clockText) {
  return std::string(headerText.substr(0, kHeaderPart)) + SteadyClockText(clockText);
}

std::string ReportBody(std::string_view heading, const ReportPages& pages, std::span<const std::string> notices,
                       std::span<const std::string> grid) {
  std::string out = PrintLine(heading);
  out += EmptyPrintLine();
  out += PrintLine("-=-=-=- Resumen del caso -=-=-=-");
  for (int n = 1; n <= kPrintedSummaryLines; ++n) out += PrintLine(pages.line(1, n));
  out += EmptyPrintLine() + EmptyPrintLine();
  out += PrintLine("-=-=- Remedios probables -=-=-");
  out += EmptyPrintLine();
  for (int n = 1; n <= ReportPages::kLines; ++n) {
    std::string line = pages.line(2, n);
    // The rule under the listing: page 2's line 14, as the window shows the notices.
    if (n == 14 && !notices.empty()) {
      // Each notice is set off by two blanks and lengthens this line, so the number of printed
      // lines stays the same.
      for (const std::string& notice : notices) line += "  " + notice;
    }
    out += PrintLine(line);
  }
  if (!grid.empty()) {
    out += PrintLine("-=-=- Repertorización -=-=-"_cp850);
    out += EmptyPrintLine();
    for (const std::string& line : grid) out += PrintLine(line);
    out += EmptyPrintLine();
  }
  out += PrintLine("-=-=-=-=-=-=-=-=-=-=-=-=-=-=-");
  out += EmptyPrintLine();
  out += PrintLine("Remedio prescrito : .................");
  out += EmptyPrintLine() + EmptyPrintLine();
  out += PrintLine("El paciente ha sido vuelto a ver el : ... /.../20..");
  out += EmptyPrintLine();
  out += PrintLine("    Ha reaccionado al remedio : Si [ ], No [ ]");
  out += kFormFeed;
  return out;
}

std::string TextBody(std::string_view heading, std::string_view title, std::span<const std::string> lines) {
  std::string out = PrintLine(heading);
  out += EmptyPrintLine();
  out += PrintLine(title);
  out += EmptyPrintLine();
  for (const std::string& line : lines) out += PrintLine(line);
  out += kFormFeed;
  return out;
}

// Each body ends with its own form feed, so every page starts a new sheet. No pages give an empty
// string.
std::string TextPagesBody(std::string_view heading, std::string_view title,
                          std::span<const std::vector<std::string>> pages) {
  std::string out;
  for (const std::vector<std::string>& page : pages) out += TextBody(heading, title, page);
  return out;
}

}  // namespace vermol
