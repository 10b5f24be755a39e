#include "reports/result_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vermol {
namespace {

// Remedy i is called "REMEDY i" padded with blanks to 20 characters.
PatientName NameOf(int remedy) {
  std::string text = "REMEDY " + std::to_string(remedy);
  // The copy below writes as many characters as the text has, so the text must first be brought to
  // the name's exact length.
  text.resize(kNameLength, ' ');
  PatientName name;
  std::copy(text.begin(), text.end(), name.begin());
  return name;
}

// Keeps the given order and numbers the remedies from 100, so the third value belongs to REMEDY
// 102. The cases below pass their uncertainties in ascending order, as a ranking would.
std::vector<RankedRemedy> Entries(const std::vector<double>& uncertainties) {
  std::vector<RankedRemedy> entries;
  for (std::size_t e = 0; e < uncertainties.size(); ++e) {
    entries.push_back(RankedRemedy{static_cast<std::int16_t>(100 + e), uncertainties[e]});
  }
  return entries;
}

ReportPages Listing(const std::vector<double>& uncertainties) {
  ReportPages pages;
  WriteResultListing(Entries(uncertainties), NameOf, pages);
  return pages;
}

TEST(LikenessGrade, TextsByUncertainty) {
  const struct {
    double u;
    const char* grade;
    const char* uncertainty;
  } cases[] = {
      {0, "Notable       ", "(< 0.001 %)"},
      {0.0009, "Notable       ", "(< 0.001 %)"},
      {0.001, "Muy fuerte    ", " (< 0.01 %)"},
      {0.01, "Fuerte        ", "  (< 0.1 %)"},
      {0.5, "Muy posible   ", "    (< 1 %)"},
      {1, "Posible       ", "    (  1 %)"},
      {2.5, "Posible       ", "    (  3 %)"},
      {9.6, "Posible       ", "    ( 10 %)"},
      {10, "D\x82" "bil         ", "    ( 10 %)"},
      {19.4, "D\x82" "bil         ", "    ( 19 %)"},
      {20, "Muy d\x82" "bil     ", "    ( 20 %)"},
      {100, "Muy d\x82" "bil     ", "    ( 100 %)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LikenessGradeText(c.u), c.grade) << c.u;
    EXPECT_EQ(UncertaintyText(c.u), c.uncertainty) << c.u;
    // The fixed width of 14 keeps the uncertainty column aligned in the listing.
    EXPECT_EQ(LikenessGradeText(c.u).size(), 14u);
  }
}

// Only the lines named in a case are compared; the others are left unchecked.
struct ListingCase {
  const char* what;
  std::vector<double> uncertainties;
  std::vector<std::pair<int, std::string>> lines;  // page 2 line -> expected text
};

const std::string kHeader = "    Remedio              Parecido      Incertidumbre";

TEST(WriteResultListing, EdgeCases) {
  const ListingCase cases[] = {
      {"all below 1 %: no separator, line 13 blank",
       {0, 0.0005, 0.002, 0.02, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7},
       {{1, kHeader},
        {2, " "},
        {3, " 1/ REMEDY 100           Notable       (< 0.001 %)"},
        {4, " 2/ REMEDY 101           Notable       (< 0.001 %)"},
        {5, " 3/ REMEDY 102           Muy fuerte     (< 0.01 %)"},
        {12, "10/ REMEDY 109           Muy posible       (< 1 %)"},
        {13, " "}}},
      {"the first at 1 % or more: separator on line 3",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 9.6},
       {{2, " "},
        {3, "---"},
        {4, " 1/ REMEDY 100           Posible           (  1 %)"},
        {13, "10/ REMEDY 109           Posible           ( 10 %)"}}},
      {"one separator before the first weak entry, ties show the label once",
       {0, 0.05, 0.5, 4, 4, 15, 20, 20, 100, 100},
       {{3, " 1/ REMEDY 100           Notable       (< 0.001 %)"},
        {5, " 3/ REMEDY 102           Muy posible       (< 1 %)"},
        {6, "---"},
        {7, " 4/ REMEDY 103           Posible           (  4 %)"},
        {8, "    REMEDY 104           Posible           (  4 %)"},
        {9, " 6/ REMEDY 105           D\x82" "bil             ( 15 %)"},
        {10, " 7/ REMEDY 106           Muy d\x82" "bil         ( 20 %)"},
        {11, "    REMEDY 107           Muy d\x82" "bil         ( 20 %)"},
        {12, " 9/ REMEDY 108           Muy d\x82" "bil         ( 100 %)"},
        {13, "    REMEDY 109           Muy d\x82" "bil         ( 100 %)"}}},
      {"ties below 1 %", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {{3, " 1/ REMEDY 100           Notable       (< 0.001 %)"},
        {4, "    REMEDY 101           Notable       (< 0.001 %)"},
        {12, "    REMEDY 109           Notable       (< 0.001 %)"}}},
  };
  for (const ListingCase& c : cases) {
    const ReportPages pages = Listing(c.uncertainties);
    for (const auto& [n, text] : c.lines) EXPECT_EQ(pages.line(2, n), text) << c.what << ", line " << n;
  }
}

TEST(WriteResultListing, RuleAndReadingNotesFollowTheRemedies) {
  const ReportPages pages = Listing({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  const std::vector<std::string> expected = {
      "----------------------------",
      "Lectura de los resultados :",
      "  El perfil del paciente ha sido comparado con cerca de 400 remedios.",
      "  Una incertidumbre del 1 % es una probabilidad que significa :",
      "    \"Si las descripciones son fieles, hay 1 posibilidad sobre 100 para",
      "    que el parecido paciente/remedio sea hecho del azar (casualidad)\".",
      "Obras para profundizar :",
      "  Una bibliografia detallada est\x85 disponible en la resena del programa.",
      " ",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pages.line(2, 14 + static_cast<int>(i)), expected[i]) << "line " << 14 + i;
  }
  // A line that nothing was written to reads as a single blank.
  for (int n = 1; n <= ReportPages::kLines; ++n) EXPECT_EQ(pages.line(1, n), " ") << "page 1 untouched";
}

TEST(WriteResultListing, NamesKeepAllTwentyCharacters) {
  ReportPages pages;
  PatientName name;
  // Exactly 20 characters, with double blanks inside and two at the end, which must be neither
  // collapsed nor trimmed.
  std::string text = "N\x85ME  WITH  BLANKS  ";
  std::copy(text.begin(), text.end(), name.begin());
  const std::vector<RankedRemedy> entries(10, RankedRemedy{1, 0.5});
  WriteResultListing(entries, [&](int) { return name; }, pages);
  EXPECT_EQ(pages.line(2, 3), " 1/ " + text + " Muy posible       (< 1 %)");
  // 4 characters for the place, 20 for the name, a blank, 14 for the grade and 11 for the
  // uncertainty make 50.
  EXPECT_EQ(pages.line(2, 3).size(), 50u);
}

}  // namespace
}  // namespace vermol
