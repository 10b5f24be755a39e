#include "platform/terminal/cp850_literal.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

namespace vermol {
namespace {

// The system's converter is the reference: what the compiler wrote for a literal must be what
// iconv makes of the same UTF-8 text.
std::string IconvCp850(std::string_view utf8) {
  iconv_t cd = iconv_open("CP850", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no CP850";
  std::string in(utf8);
  std::string out(in.size(), '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << utf8;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

TEST(Cp850Literal, TextsAsTheProgramWritesThemGiveTheSystemsBytes) {
  const struct {
    std::string_view converted;
    std::string_view utf8;
  } cases[] = {
      {"Análisis imposible: la materia médica no está disponible."_cp850,
       "Análisis imposible: la materia médica no está disponible."},
      {"Muy débil     "_cp850, "Muy débil     "},
      {"¿Guardar el caso? ¡Sí! Año, pequeño, Ñandú, pingüino"_cp850, "¿Guardar el caso? ¡Sí! Año, pequeño, Ñandú, pingüino"},
      {"ÁÉÍÓÚ àèìòù"_cp850, "ÁÉÍÓÚ àèìòù"},
      {"┌─┐│└┘ ╔═╗║╚╝ ░▒▓█"_cp850, "┌─┐│└┘ ╔═╗║╚╝ ░▒▓█"},
      {"plain ASCII, 100 %"_cp850, "plain ASCII, 100 %"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.converted, IconvCp850(c.utf8)) << c.utf8;
}

// Every glyph of the upper half, in byte order, becomes its own byte; ASCII and its control codes
// stay as they are.
TEST(Cp850Literal, TheUpperHalfInOrderAndAsciiUnchanged) {
  constexpr std::string_view upper =
    "\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4\u00C5"
    "\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00F8\u00A3\u00D8\u00D7\u0192"
    "\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u00AE\u00AC\u00BD\u00BC\u00A1\u00AB\u00BB"
    "\u2591\u2592\u2593\u2502\u2524\u00C1\u00C2\u00C0\u00A9\u2563\u2551\u2557\u255D\u00A2\u00A5\u2510"
    "\u2514\u2534\u252C\u251C\u2500\u253C\u00E3\u00C3\u255A\u2554\u2569\u2566\u2560\u2550\u256C\u00A4"
    "\u00F0\u00D0\u00CA\u00CB\u00C8\u0131\u00CD\u00CE\u00CF\u2518\u250C\u2588\u2584\u00A6\u00CC\u2580"
    "\u00D3\u00DF\u00D4\u00D2\u00F5\u00D5\u00B5\u00FE\u00DE\u00DA\u00DB\u00D9\u00FD\u00DD\u00AF\u00B4"
    "\u00AD\u00B1\u2017\u00BE\u00B6\u00A7\u00F7\u00B8\u00B0\u00A8\u00B7\u00B9\u00B3\u00B2\u25A0\u00A0"_cp850;
  ASSERT_EQ(upper.size(), 128u);
  for (int b = 0x80; b <= 0xFF; ++b) EXPECT_EQ(static_cast<unsigned char>(upper[static_cast<std::size_t>(b - 0x80)]), b);
  constexpr std::string_view ascii = "\t a\nZ~\x01\x7F"_cp850;
  EXPECT_EQ(ascii, std::string_view("\t a\nZ~\x01\x7F"));
}

// A converted literal is a constant: usable where the program keeps its tables of texts.
static_assert("Débil"_cp850 == std::string_view("D\x82" "bil"));
static_assert("está"_cp850.size() == 4);

}  // namespace
}  // namespace vermol
