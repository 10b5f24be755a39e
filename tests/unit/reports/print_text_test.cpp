// The printed report byte for byte: 58 lines ending in CR LF, four spaces of indent, the printer's
// replacements before the UTF-8 conversion, the lines each page prints, the final form feed.
#include "reports/print_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/clock_text.h"

namespace vermol {
namespace {

struct CharacterCase {
  unsigned char cp850;
  char printed;
};

TEST(PrinterCharacter, ReplacesAccentsThePrinterLacksAndNothingElse) {
  const std::vector<CharacterCase> cases{{131, 'a'}, {133, 'a'}, {130, 'e'}, {136, 'e'}, {138, 'e'},
                                         {139, 'i'}, {140, 'i'}, {147, 'o'}, {150, 'u'}, {151, 'u'},
                                         {248, ' '}, {160, '\xA0'}, {164, '\xA4'}, {132, '\x84'},
                                         {'e', 'e'}, {13, 13}};
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(PrinterCharacter(static_cast<char>(c.cp850)), c.printed) << "code " << int(c.cp850);
  }
}

TEST(PrintLine, IndentsReplacesThenConvertsToUtf8) {
  // é becomes e before the conversion; á (160) and ñ (164) reach the printer as UTF-8.
  EXPECT_EQ(PrintLine("d\x82le ma\xA4" "ana \xA0"), "    dele ma\xC3\xB1" "ana \xC3\xA1\r\n");
  EXPECT_EQ(PrintLine(" "), "     \r\n");
  EXPECT_EQ(PrintLine(""), "    \r\n");
}

TEST(ReportHeading, TakesFortyThreeCharactersOfTheHeaderThenTheClock) {
  const std::string header = "S.E.Vermol.   Perfil de : GARCIA LOPEZ MARIA";  // 44 characters
  EXPECT_EQ(ReportHeading(header, "[clock]"), header.substr(0, 43) + "[clock]");
  EXPECT_EQ(ReportHeading("short", "[clock]"), "short[clock]");
}

// The header's colon blinks; the printed time keeps it on an even second as on an odd one.
TEST(ReportHeading, PrintsTheTimeWithItsColon) {
  for (int second : {0, 1, 58, 59}) {
    ClockText clock;
    UpdateClockText(clock, DateTime{2026, 12, 23, 3, 14, 1, second, 0});
    EXPECT_EQ(ReportHeading("GARCIA", clock.text), "GARCIA    Mi\x8Arcole 23 Diciembre 2026 14:01") << second;
  }
}

TEST(ReportBody, IsTheWholeFormLineByLine) {
  ReportPages pages;
  pages.SetLine(1, 1, "P1 L1");
  pages.SetLine(1, 16, "   Para obtener el mejor resultado, d\x82le la descripcion");
  pages.SetLine(1, 20, "P1 L20 a\xA4o");
  pages.SetLine(1, 21, "P1 L21");
  pages.SetLine(1, 22, "P1 L22");
  pages.SetLine(2, 1, "    Remedio              Parecido      Incertidumbre");
  pages.SetLine(2, 21, "P2 L21");
  pages.SetLine(2, 22, "P2 L22");

  std::vector<std::string> expected{"    HEADING", ""};
  expected.push_back("    -=-=-=- Resumen del caso -=-=-=-");
  for (int n = 1; n <= 20; ++n) {
    if (n == 1) {
      expected.push_back("    P1 L1");
    } else if (n == 16) {
      expected.push_back("       Para obtener el mejor resultado, dele la descripcion");
    } else if (n == 20) {
      expected.push_back("    P1 L20 a\xC3\xB1o");
    } else {
      expected.push_back("     ");
    }
  }
  expected.insert(expected.end(), {"", "", "    -=-=- Remedios probables -=-=-", ""});
  for (int n = 1; n <= 22; ++n) {
    if (n == 1) {
      expected.push_back("        Remedio              Parecido      Incertidumbre");
    } else if (n >= 21) {
      expected.push_back("    P2 L" + std::to_string(n));
    } else {
      expected.push_back("     ");
    }
  }
  expected.insert(expected.end(), {"    -=-=-=-=-=-=-=-=-=-=-=-=-=-=-", "", "    Remedio prescrito : .................", "",
                                   "", "    El paciente ha sido vuelto a ver el : ... /.../20..", "",
                                   "        Ha reaccionado al remedio : Si [ ], No [ ]"});
  // With the opening empty line that printing sends first, 58 lines.
  ASSERT_EQ(expected.size() + 1, 58u);
  std::string bytes;
  for (const std::string& line : expected) bytes += line + "\r\n";
  bytes += '\f';
  EXPECT_EQ(ReportBody("HEADING", pages), bytes);
}

}  // namespace
}  // namespace vermol
