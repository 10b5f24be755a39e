// The repertorisation grid on the headless screen: opened with R or r from the probable remedies, a
// small case whole, a case wider and longer than the window scrolled both ways, the mark of a denied
// symptom in colour and in monochrome, a digit for why that place, F9 printing it in pages of 80
// columns, the probability row under the totals; and the line the probable remedies add when the
// repertorisation puts another remedy first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "reports/screens/result_windows.h"
#include "reports_fixture.h"
#include "screen_picture.h"

namespace vermol {
namespace {

using testing::kDozen;
using testing::ReportsHarness;

// Checks the repertorisation grid as whole screens, as cell colours and as printed pages, and then
// the notice on the bottom edge of the remedies listing. Scripts are queued first and played by
// RunSummary, so whatever a check captures must live until that call returns. The small case gives
// a grid with free rows; the dozen gives one that must scroll both ways and shows denied symptoms
// further down. The sample file supplies a further case in which the sums and the analysis agree,
// so that the notice stays away.
constexpr std::string_view kGridTitle = "-=- Repertorizaci\xA2n -=-";
constexpr std::string_view kRemediesTitle = "-=- Remedios probables -=-";
// Pairs of symptom number and grade as typed. The grid lists them by falling grade, 9, 8, 7, and
// not by number, which would put symptom 1 first.
const std::vector<std::pair<int, char>> kThreeSymptoms{{10, '9'}, {42, '8'}, {1, '7'}};

// Plays the queued script and returns the command that closed the summary. The name goes in before
// the header is refreshed, because the expected pictures include it in their top row. Any step
// left over fails the test, since the checks behind it would never have run.
CommandId RunSummary(ReportsHarness& h, const std::vector<std::pair<int, char>>& grades) {
  MainApplication& app = h.Start();
  h.GetSession().profile.name = MakeName("GARCIA");
  h.Grade(grades);
  app.SetHelpContext(hc::kSymptomPage);
  app.RefreshHeader(hc::kSymptomPage);
  const CommandId result = OpenCaseSummary(h.Results(), *app.GetDesktop());
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  return result;
}

TEST(RepertorisationWindow, ASmallCaseWholeOpenedWithEitherLetter) {
  ReportsHarness h;
  h.terminal.Key(key::kEnter).Keys("R");
  h.Then([&] {
    EXPECT_EQ(h.app->HelpContext(), hc::kRepertorisation);
    // The totals can be traced by hand. Kali-bi. has grades 5, 5 and 7, which gives 3 symptoms
    // covered and a sum of 17. A denied symptom, with 0 for the patient and "!" before the
    // remedy's grade, counts in neither: Plb. has 7 and 6 for a sum of 13, and its !8 is left out.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"picture(
S.E.Vermol.   Perfil de : GARCIA............           Lunes  5 Enero 2004  9:07
╔══════════════════════════ -=- Repertorización -=- ═══════════════════════════╗
║Puesto en el análisis          1    2    3    4    5    6    7    8    9   10 ║
║Remedio                      Fuc.      Graph.    Thyr.     Lac-d.    Ruta     ║
║Sintoma                 Pac       Kali-bi.  Am-m.     Plb.      Calc-ar. Coloc║
║Tendencia a la obesidad   9    8    5    8    6    6         4    5           ║
║Mejorado por la presión   8         5                   7    4         3    9 ║
║Friolento, siempre tiene  7    3    7    7    4    6    6    6    6    4      ║
║Delgadez, adelgaza aunqu  0                            !8                     ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║──────────────────────────────────────────────────────────────────────────────║
║Sintomas cubiertos             2    3    2    2    2    2    3    2    2    1 ║
║  puesto                      15    1    4   17   12   11    2   16   25   26 ║
║Suma de grados                11   17   15   10   12   13   14   11    7    9 ║
║  puesto                      16    2    3   17   14   11    4   15   42   24 ║
║Suma ponderada               234  291  263  188  202  194  236  176   94  194 ║
║  puesto                       6    2    3   15   10   13    5   17   36   14 ║
║Probabilidad                  5%   2%   5%  <1%   2%   3%  <1%   1%  <1%  <1% ║
╚══════════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F1 Principio │  Esc Retorno │  F9 Imprimir │ ↑↓←→ Desplazar
)picture"));
  });
  h.terminal.Key(key::kEsc);
  h.Then([&] {
    EXPECT_FALSE(h.Shows(kGridTitle));
    EXPECT_TRUE(h.Shows(kRemediesTitle));
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedies);
  });
  h.terminal.Keys("r");
  h.Then([&] { EXPECT_TRUE(h.Shows(kGridTitle)); });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h, kThreeSymptoms), cmd::kQuit);
}

TEST(RepertorisationWindow, WiderAndLongerThanTheWindowScrollsWithHeadsAndTotalsInPlace) {
  ReportsHarness h;
  h.terminal.Key(key::kEnter).Keys("R");
  std::vector<std::string> opened;
  h.Then([&] {
    // Ten rows fit between the heads and the rule, and the twelve graded symptoms fill them, so
    // the last two and the denied ones lie below. The remedy columns follow the analysis, while
    // the places under each sum rank by that sum: Ant-c. is fourth here but first in the weighted
    // one.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"picture(
S.E.Vermol.   Perfil de : GARCIA............           Lunes  5 Enero 2004  9:07
╔══════════════════════════ -=- Repertorización -=- ═══════════════════════════╗
║Puesto en el análisis          1    2    3    4    5    6    7    8    9   10 ║
║Remedio                      Meny.     Carb-v.   Fuc.      Chin-ar.  Act-sp.  ║
║Sintoma                 Pac       Aran.     Ant-c.    Chin.     Ferr.    Diph.║
║Tendencia a la obesidad   9              4    5    8                          ║
║Mejorado por la presión   8    8                        7                     ║
║Friolento, siempre tiene  7    6    8    8         3    6    6    6    3    3 ║
║Agravado por lo ácido, e  7                   7                   3           ║
║Agravado por el viento    6                                                   ║
║Escalofríos que suben po  6                                                   ║
║Agravado por el frío, el  5    4    7              2    6    4         5    3 ║
║Agravado por el ayuno     5                                                   ║
║Agravado por el baño, la  4         5         6                               ║
║Desarrollo rápido y prec  3                                                   ║
║──────────────────────────────────────────────────────────────────────────────║
║Sintomas cubiertos             3    3    3    3    3    3    2    2    2    2 ║
║  puesto                      20   15   26   19   30   17   73   81  106  123 ║
║Suma de grados                18   20   14   18   13   19   10    9    8    6 ║
║  puesto                      21   13   33   19   45   15   74   87  101  128 ║
║Suma ponderada               236  156  175  433  244  224   63  140   47   37 ║
║  puesto                      13   35   27    1   10   15  113   40  140  155 ║
║Probabilidad                  4%   2%  <1%   7%   1%  <1%  <1%  <1%  <1%  <1% ║
╚══════════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F1 Principio │  Esc Retorno │  F9 Imprimir │ ↑↓←→ Desplazar
)picture"));
    opened = h.terminal.Lines();
  });
  // Down to the last rows, right to the last columns, and past both ends.
  h.terminal.Key(key::kPgDn).Key(key::kPgDn).Key(key::kDown);
  // Ten of the fourteen columns are visible, so four steps reach the right end and the other two
  // must do nothing.
  for (int i = 0; i < 6; ++i) h.terminal.Key(key::kRight);
  h.Then([&] {
    // The view now starts at the sixth of fifteen rows, 15 - 10 = 5 down, which is as far as it
    // goes. Totals cover the rows scrolled away too: Fuc. still has 8 + 3 + 2 = 13 although its 8
    // and 3 are out of sight, and its !3 adds nothing. The "+" columns are remedies without a
    // place among the analysis's ten.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"picture(
S.E.Vermol.   Perfil de : GARCIA............           Lunes  5 Enero 2004  9:07
╔══════════════════════════ -=- Repertorización -=- ═══════════════════════════╗
║Puesto en el análisis          5    6    7    8    9   10    +    +    +    + ║
║Remedio                      Fuc.      Chin-ar.  Act-sp.   Calc.     Am-c.    ║
║Sintoma                 Pac       Chin.     Ferr.     Diph.     Graph. Kali-bi║
║Escalofríos que suben po  6                                                   ║
║Agravado por el frío, el  5    2    6    4         5    3    7    6    6    6 ║
║Agravado por el ayuno     5                                                   ║
║Agravado por el baño, la  4                                  5         6      ║
║Desarrollo rápido y prec  3                                                   ║
║Mejorado comiendo         2                                       5           ║
║Aversión a la sal         1                                       5           ║
║Delgadez, adelgaza aunqu  0                  !3                               ║
║Desarrollo lento y tardí  0                                 !8                ║
║Agravado después de come  0   !3   !6        !5   !3                          ║
║──────────────────────────────────────────────────────────────────────────────║
║Sintomas cubiertos             3    3    2    2    2    2    4    5    4    4 ║
║  puesto                      30   17   73   81  106  123    2    1    3    4 ║
║Suma de grados                13   19   10    9    8    6   30   31   26   23 ║
║  puesto                      45   15   74   87  101  128    2    1    3    5 ║
║Suma ponderada               244  224   63  140   47   37  401  354  342  321 ║
║  puesto                      10   15  113   40  140  155    2    3    4    5 ║
║Probabilidad                  1%  <1%  <1%  <1%  <1%  <1%   2%  34%  11%  <1% ║
╚══════════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F1 Principio │  Esc Retorno │  F9 Imprimir │ ↑↓←→ Desplazar
)picture"));
  });
  h.terminal.Key(key::kPgUp).Key(key::kPgUp).Key(key::kUp);
  // Six again, two more than needed, so the left end is tried as a stop as well.
  for (int i = 0; i < 6; ++i) h.terminal.Key(key::kLeft);
  h.Then([&] { EXPECT_EQ(h.terminal.Lines(), opened) << "back where it opened, and no further"; });
  // A digit: why the remedy at that place; Esc comes back to the grid.
  h.terminal.Keys("2");
  // The digit names the place in the analysis and not a screen position: 2 is Aran., the second
  // column.
  h.Then([&] {
    EXPECT_TRUE(h.Shows("-=- Por qu\x82 ARANEA DIADEMA -=-"));
    EXPECT_EQ(h.app->HelpContext(), hc::kExplanation);
  });
  h.terminal.Key(key::kEsc);
  h.Then([&] {
    EXPECT_EQ(h.terminal.Lines(), opened);
    EXPECT_EQ(h.app->HelpContext(), hc::kRepertorisation);
  });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h, kDozen), cmd::kQuit);
}

// The dozen's completed profile denies symptoms some listed remedies have.
struct LookCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Handed to the harness: 0 gives the colour look, 1 the monochrome one.
  int parameterCount;
};

class DeniedMarkTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(DeniedMarkTest, ADeniedSymptomThePictureHasStandsOut) {
  ReportsHarness h;
  // Has to be set before RunSummary, which starts the application.
  h.parameterCount = GetParam().parameterCount;
  // The dozen's opening view holds graded symptoms only; the page down brings the denied ones into
  // sight.
  h.terminal.Key(key::kEnter).Keys("R").Key(key::kPgDn);
  h.Then([&] {
    const std::vector<std::string> lines = h.terminal.Lines();
    int marks = 0;
    // Rows 5 to 14 hold the symptoms and row 15 the rule above the totals; row 4 is the lower line
    // of the heads.
    for (int y = 4; y < 15; ++y) {
      const std::string& line = lines[static_cast<std::size_t>(y)];
      // The label and the patient's own grade lie left of column 30, so a "!" found from here on
      // belongs to a remedy. Stopping one short of the end keeps line[x + 1] inside the string.
      for (std::size_t x = 30; x + 1 < line.size(); ++x) {
        if (line[x] != '!') continue;
        ++marks;
        const int column = static_cast<int>(x);
        // A mark needs a grade behind it: where the remedy lacks the denied symptom too, the cell
        // stays blank.
        EXPECT_GE(line[x + 1], '1');
        EXPECT_LE(line[x + 1], '9');
        // The cell in the highlight, its row's label and the grades around it in the text colour.
        EXPECT_NE(h.terminal.Attribute(column, y), h.terminal.Attribute(2, y)) << "row " << y;
        EXPECT_EQ(h.terminal.Attribute(column + 1, y), h.terminal.Attribute(column, y));
      }
    }
    // Without this the test would pass on a grid that shows no mark at all.
    EXPECT_GT(marks, 0);
  });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h, kDozen), cmd::kQuit);
}

// The last argument names the two runs Colour and Monochrome instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Looks, DeniedMarkTest,
                         ::testing::Values(LookCase{"Colour", 0}, LookCase{"Monochrome", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The monochrome look shows the very grid the colour one does; the mark's cell in its highlight.
TEST(RepertorisationWindow, MonochromeShowsTheSameGridTheMarkReversed) {
  struct Look {
    std::vector<std::string> lines;
    std::uint8_t marked = 0, normal = 0;
  };
  // Each call plays the same keys on a harness of its own, so the two results differ only through
  // the parameter count.
  const auto look = [](int parameterCount) {
    Look seen;
    ReportsHarness h;
    h.parameterCount = parameterCount;
    h.terminal.Key(key::kEnter).Keys("R").Key(key::kPgDn);
    h.Then([&] {
      seen.lines = h.terminal.Lines();
      // Stops at the first mark. Zero stands for "none found yet", and if it stays so the
      // comparison with 0x70 below fails.
      for (int y = 4; y < 15 && seen.marked == 0; ++y) {
        const std::size_t x = seen.lines[static_cast<std::size_t>(y)].find('!', 30);
        if (x == std::string::npos) continue;
        seen.marked = h.terminal.Attribute(static_cast<int>(x), y);
        seen.normal = h.terminal.Attribute(2, y);
      }
    });
    h.terminal.Key(key::kAltX);
    EXPECT_EQ(RunSummary(h, kDozen), cmd::kQuit);
    return seen;
  };
  const Look colour = look(0);
  const Look mono = look(1);
  EXPECT_EQ(mono.lines, colour.lines);
  // In a text-mode attribute the low four bits are the foreground and the next three the
  // background. 0x07 is light grey on black, and 0x70 swaps the two.
  EXPECT_EQ(mono.normal, 0x07);
  EXPECT_EQ(mono.marked, 0x70);
  EXPECT_NE(colour.marked, colour.normal);
}

TEST(RepertorisationWindow, F9PrintsEveryColumnInPagesOfEightyColumns) {
  ReportsHarness h;
  const std::string path = h.directory.Path() + "/grid.txt";
  ::setenv("VERMOL_PRINTER", path.c_str(), 1);
  h.terminal.Key(key::kEnter).Keys("R").Key(key::kF9);
  h.Then([&] {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string printed = text.str();
    std::vector<std::string> pages;
    // Every page ends with a form feed, so the text is cut there: "A\fB\f" gives "A" and "B".
    // Anything after the last form feed would not be collected.
    for (std::size_t start = 0, end; (end = printed.find('\f', start)) != std::string::npos; start = end + 1) {
      pages.push_back(printed.substr(start, end - start));
    }
    // Ten columns on the first page, the four the weighted sum adds on the second.
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages) {
      // The title is expected in UTF-8 here, two bytes for the accented o, where the screen has
      // the single byte 0xA2.
      EXPECT_NE(page.find("    -=- Repertorizaci\xC3\xB3n -=-\r\n"), std::string::npos);
      EXPECT_NE(page.find("    Suma ponderada "), std::string::npos);
      std::istringstream lines(page);
      // getline removes the line feed but leaves the carriage return, hence one more than 80
      // below. The line with the patient's name is exempt from the limit.
      for (std::string line; std::getline(lines, line);) {
        if (line.find("Perfil de :") == std::string::npos) {
          EXPECT_LE(line.size(), 81u) << line;  // and its CR
        }
      }
    }
    // The line end fixes the last column of the page: place 10 closes the first, a "+" the second.
    EXPECT_NE(pages[0].find("   10\r\n"), std::string::npos);
    EXPECT_NE(pages[1].find("    +    +    +\r\n"), std::string::npos) << pages[1];
    EXPECT_TRUE(h.Shows(kGridTitle)) << "the window stays";
  });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h, kDozen), cmd::kQuit);
  ::unsetenv("VERMOL_PRINTER");
}

// The sample picture of IGNATIA AMARA's present grades: both sums put it first, as the analysis does.
std::vector<std::pair<int, char>> OwnPicture(ReportsHarness& h, const char* remedy) {
  RecordFileImage image;
  std::ifstream in(h.directory.Path() + "/MMH.Vrm", std::ios::binary);
  in.read(reinterpret_cast<char*>(image.Data().data()), static_cast<std::streamsize>(image.Data().size()));
  std::vector<std::pair<int, char>> grades;
  for (int r = 1; r <= image.Count(); ++r) {
    const PatientName name = image.Name(r);
    // Unlike a prefix test, this compares the whole name with its padding cut off, so a remedy
    // whose name merely begins the same way is not taken.
    if (std::string(name.begin(), name.begin() + EffectiveNameLength(name)) != remedy) continue;
    const SymptomProfile picture = image.Profile(r);
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      // Only grades above 0 are entered; symptoms the remedy lacks stay unanswered instead of
      // being denied.
      if (picture[s] > 0) grades.emplace_back(s, static_cast<char>('0' + picture[s]));
    }
  }
  return grades;
}

TEST(RepertorisationNotice, UnderTheListingOnlyWhenTheSumsPutAnotherRemedyFirst) {
  {
    ReportsHarness h;
    h.terminal.Key(key::kEnter);
    h.Then([&] {
      // The same dozen explains the names. Graph. has the highest plain sum, 31, and Ant-c. the
      // highest weighted one, 433, while the analysis puts Meny. first. The text sits in the
      // window's bottom edge, whose corner is at column 5, after the edge of the window behind it.
      EXPECT_EQ(h.terminal.Line(23),
                "\xC0\xC4\xC4\xC4\xC4\xC8\xCD Repertorizaci\xA2n (R) : primero Graph. (suma), Ant-c. (ponderada) "
                "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    });
    h.terminal.Key(key::kAltX);
    EXPECT_EQ(RunSummary(h, kDozen), cmd::kQuit);
  }
  {
    ReportsHarness h;
    const std::vector<std::pair<int, char>> picture = OwnPicture(h, "IGNATIA AMARA");
    // Stops here if the remedy was not found, since an empty case would have no first remedy to
    // compare.
    ASSERT_FALSE(picture.empty());
    h.terminal.Key(key::kEnter);
    h.Then([&] {
      EXPECT_TRUE(h.Shows("1/ IGNATIA AMARA"));
      EXPECT_EQ(h.terminal.Line(23).find("Repertorizaci"), std::string::npos);
      // The unbroken edge takes the rest of the row: a corner, 73 bars and a corner are 75 cells,
      // from column 5 to column 79.
      EXPECT_EQ(h.terminal.Line(23).substr(5), "\xC8" + std::string(73, '\xCD') + "\xBC");
    });
    h.terminal.Key(key::kAltX);
    EXPECT_EQ(RunSummary(h, picture), cmd::kQuit);
  }
}

}  // namespace
}  // namespace vermol
