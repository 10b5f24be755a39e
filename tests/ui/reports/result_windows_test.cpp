// The result windows on the headless screen: the case summary with and without an analysis, the
// probable remedies, the keys that leave them, the pending case saved, and printing from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reports/print_text.h"
#include "reports/printer_port.h"
#include "reports/report_pages.h"
#include "reports/result_listing.h"
#include "reports/screens/print_report.h"
#include "reports/screens/report_page_view.h"
#include "reports/screens/result_windows.h"
#include "reports_fixture.h"
#include "screen_kit/commands.h"
#include "screen_kit/standard_window.h"
#include "screen_picture.h"

namespace vermol {
namespace {

using testing::kDozen;
using testing::ReportsHarness;

// The titles tell which window is on top: the tests look for them on the drawn screen, where both
// windows share the same frame.
constexpr std::string_view kSummaryTitle = "-=- Resumen del caso -=-";
constexpr std::string_view kRemediesTitle = "-=- Remedios probables -=-";
constexpr std::string_view kListingHeader = "Remedio              Parecido      Incertidumbre";
// The byte \x85 is one character of the screen's single-byte code page, not UTF-8. The escape ends
// at the l because l is no hexadecimal digit; a letter from a to f there would be taken into the
// escape.
constexpr std::string_view kAnalysingHint = "C\x85lculo en curso";

// Binary mode keeps the report's \r\n pairs and its form feed as they were written. A file that
// cannot be opened gives an empty string, so a missing report shows up as failed searches, not as
// an exception here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Names the print destination for one scope: a file path or the command lp, depending on the test.
// The destructor removes the variable, so a destination does not reach the next test in the same
// process. Declare it before the windows run, since the setting has to be there when F9 is played.
class PrinterVariable {
 public:
  explicit PrinterVariable(const std::string& value) { ::setenv("VERMOL_PRINTER", value.c_str(), 1); }
  ~PrinterVariable() { ::unsetenv("VERMOL_PRINTER"); }
};

// The script is queued first and played later, inside OpenCaseSummary: each Then block runs when
// the steps before it have been consumed. With no grade typed, the summary has nothing to analyse
// and offers no way on to the remedies.
TEST(CaseSummaryWindow, NothingGradedShowsTheSummaryWithoutAnalysis) {
  ReportsHarness h;
  h.Then([&] {
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"(
Systema experto "Vermol" 2.7 (10.2004)                 Lunes  5 Enero 2004  9:07
╔═══════════════════════ -=- Resumen del caso -=- ════════════════════════╗
║                                                                         ║nguna
║El paciente (donde el remedio) ha sido descrito como no teniendo sintoma.║
║                                                                         ║dio
║                                                                         ║
║                                                                         ║ cada
║   -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-                 ║
║                                                                         ║
║                                                                         ║
║                                                                         ║
║                                                                         ║icar
║  (Si el paciente no tiene sintomas, ...                                 ║STADO
║       ... no tiene necesidad de remedio !)                              ║
║                                                                         ║ es
║                                                                         ║
║                                                                         ║
║                                                                         ║
║                                                                         ║
║                                                                         ║hos.
║                                                                         ║rapia
║                                                                         ║
║                                                                         ║ son
╚═════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F1 Principio │  Esc Retorno
)"));
    // The help context separates the two states of the summary: this one when nothing was
    // analysed, kSummaryAnalysed once a ranking exists.
    EXPECT_EQ(h.app->HelpContext(), hc::kSummaryNoAnalysis);
  });
  // Enter and '?' would open the remedies after an analysis, and x would beep. Here the three keys
  // must leave the summary in place and make no sound.
  h.terminal.Key(key::kEnter).Keys("?x");
  h.Then([&] {
    EXPECT_TRUE(h.Shows(kSummaryTitle));
    EXPECT_FALSE(h.Shows(kRemediesTitle));
    EXPECT_EQ(h.terminal.ToneCount(), 0);
  });
  h.terminal.Key(key::kEsc);
  MainApplication& app = h.Start();
  app.SetHelpContext(hc::kSymptomPage);
  // Esc ends the summary with kNone, meaning no command for the caller to carry out. The help
  // context set just before must be back afterwards, which shows that the window restores it on
  // closing.
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kNone);
  EXPECT_EQ(app.HelpContext(), hc::kSymptomPage);
  EXPECT_FALSE(h.terminal.StatusShowed(kAnalysingHint));
  // Page 2 holds the remedy listing. Its first line is still a single blank, so no analysis wrote
  // to it.
  EXPECT_EQ(h.GetSession().reports.line(2, 1), " ");
  // A window that closed too early would leave steps unplayed, and the checks in their Then blocks
  // would silently not run. Demanding an empty script turns that into a failure.
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

TEST(CaseSummaryWindow, AnalysisThenRemediesAndBackLevelByLevel) {
  ReportsHarness h;
  h.Then([&] {
    // StatusShowed also finds texts that have since been replaced: by now the status line shows
    // the summary's keys, as the last row of the picture confirms.
    EXPECT_TRUE(h.terminal.StatusShowed(kAnalysingHint));
    // Over the about text; the summary's lines are cut at the view's edge.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"(
Systema experto "Vermol" 2.7 (10.2004)                 Lunes  5 Enero 2004  9:07
╔═══════════════════════ -=- Resumen del caso -=- ════════════════════════╗
║                                                                         ║nguna
║El paciente (donde el remedio) ha sido descrito como teniendo los  12 sin║
║   siguientes :                                                          ║dio
║                                                                         ║
║S  Tendencia a la obesidad                                             =9║ cada
║S  Mejorado por la presión fuerte (también la cefalea)                 =8║
║S  Friolento, siempre tiene frío, no logra calentarse                  =7║
║S  Agravado por lo ácido, el vinagre                                   =7║
║S  Agravado por el viento                                              =6║
║S  Escalofríos que suben por la espalda                                =6║icar
║S  Agravado por el frío, el aire frío                                  =5║STADO
║S  Agravado por el ayuno                                               =5║
║S  Agravado por el baño, lavarse                                       =4║ es
║S  Desarrollo rápido y precoz                                          =3║
║S  Mejorado comiendo                                                   =2║
║S  Aversión a la sal                                                   =1║
║                                                                         ║
║   -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-                 ║hos.
║                                                                         ║rapia
║                                                                         ║
║                                                                         ║ son
╚═════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F1 Principio │  Esc Retorno │  ◄┘ Remedios
)"));
  });
  h.terminal.Keys("x");  // any other key beeps once the analysis is done
  h.Then([&] { EXPECT_EQ(h.terminal.ToneCount(), 1); });
  h.terminal.Key(key::kEnter);
  h.Then([&] {
    // Remedies that tie share a place and the later ones have a blank number, while the count goes
    // on: FUCUS VESICULOSUS stands under 4/ without a number, and the next place printed is 6/.
    // The strip at the left is the summary still showing behind this window.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"picture(
Systema experto "Vermol" 2.7 (10.2004)                 Lunes  5 Enero 2004  9:07
┌────╔══════════════════════ -=- Remedios probables -=- ═══════════════════════╗
│    ║     Remedio              Parecido      Incertidumbre                    ║
│El p║                                                                         ║
│   s║  1/ MENYANTHES           Notable       (< 0.001 %)                      ║
│    ║  2/ ARANEA DIADEMA       Muy fuerte     (< 0.01 %)                      ║
│S  T║  3/ CARBO VEGETABILIS    Fuerte          (< 0.1 %)                      ║
│S  M║  4/ ANTIMONIUM CRUDUM    Fuerte          (< 0.1 %)                      ║
│S  F║     FUCUS VESICULOSUS    Fuerte          (< 0.1 %)                      ║
│S  A║  6/ CHINA OFFICINALIS    Fuerte          (< 0.1 %)                      ║
│S  A║     CHININUM ARSENICOSUM Fuerte          (< 0.1 %)                      ║
│S  E║  8/ FERRUM METALLICUM    Fuerte          (< 0.1 %)                      ║
│S  A║     ACTAEA SPICATA       Fuerte          (< 0.1 %)                      ║
│S  A║ 10/ DIPHTHERINUM         Fuerte          (< 0.1 %)                      ║
│S  A║                                                                         ║
│S  D║ ----------------------------  Más probable : GRAPHITES (34 %)           ║
│S  M║ Lectura de los resultados :                                             ║
│S  A║   El perfil del paciente ha sido comparado con cerca de 400 remedios.   ║
│    ║   Una incertidumbre del 1 % es una probabilidad que significa :         ║
│   -║     "Si las descripciones son fieles, hay 1 posibilidad sobre 100 para  ║
│    ║     que el parecido paciente/remedio sea hecho del azar (casualidad)".  ║
│    ║ Obras para profundizar :                                                ║
│    ║   Una bibliografia detallada està disponible en la resena del programa. ║
└────╚═ Repertorización (R) : primero Graph. (suma), Ant-c. (ponderada) ═══════╝
 Alt-X Abandonar │  F9 Imprimir │  ? Preguntas │  R Repertorio │  P Probab.
)picture"));
  });
  // Esc goes back one level. The summary must reappear with its own help context and still count
  // as analysed, so that the remedies can be opened again.
  h.terminal.Key(key::kEsc);
  h.Then([&] {
    EXPECT_FALSE(h.Shows(kRemediesTitle));
    EXPECT_TRUE(h.Shows(kSummaryTitle));
    EXPECT_EQ(h.app->HelpContext(), hc::kSummaryAnalysed);
  });
  h.terminal.Keys("?");  // '?' opens the same remedies as Enter
  h.Then([&] { EXPECT_TRUE(h.Shows(kListingHeader)); });
  // The first Esc closes the remedies and the second the summary, so the whole call ends with
  // kNone.
  h.terminal.Key(key::kEsc).Key(key::kEsc);
  MainApplication& app = h.Start();
  h.Grade(kDozen);
  app.SetHelpContext(hc::kSymptomPage);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kNone);
  EXPECT_EQ(app.HelpContext(), hc::kSymptomPage);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// A remedy of the sample materia medica taken as the case: its picture is complete (every symptom
// it does not list is a 0), the summary counts only what it has, and the analysis finds it.
TEST(CaseSummaryWindow, ACompleteRemedyPictureCountsItsPresentSymptomsAndFindsItself) {
  // The variable count is still empty when the Then block is queued. The block captures it by
  // reference and reads it while OpenCaseSummary plays the script, after the real number has been
  // filled in below.
  ReportsHarness h;
  std::string count;
  h.Then([&] {
    EXPECT_TRUE(h.Shows("descrito como teniendo " + count + " sin")) << count;
    // Above fifteen present symptoms the summary gives the full count but announces just the
    // fifteen main ones; the dozen of the other tests stays under that limit and gets the shorter
    // sentence.
    EXPECT_TRUE(h.Shows("en los que  15 principales son los siguientes :"));
  });
  h.terminal.Key(key::kEnter);
  h.Then([&] { EXPECT_TRUE(h.Shows(" 1/ IGNATIA AMARA        ")); });
  h.terminal.Key(key::kEsc).Key(key::kEsc);
  MainApplication& app = h.Start();
  const RecordFileImage& image = h.GetSession().materiaMedica.image;
  // The remedy is looked up by name, so the test does not depend on its record number. The first
  // 13 characters are compared, the length of IGNATIA AMARA, which leaves out whatever follows in
  // the stored name.
  int remedy = 1;
  while (remedy < image.Count() && std::string(image.Name(remedy).data(), 13) != "IGNATIA AMARA") ++remedy;
  const SymptomProfile picture = image.Profile(remedy);
  int present = 0, denied = 0;
  std::vector<std::pair<int, char>> grades;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    // A grade above 0 is present and a 0 is denied. A negative grade is neither, and adds to
    // neither count.
    present += picture[s] > 0;
    denied += picture[s] == 0;
    // Turns the stored picture back into typed grades: 3 becomes the character '3', and a negative
    // value becomes '-'. The case thus goes in by the same way as grades entered on the pages.
    grades.emplace_back(s, picture[s] < 0 ? '-' : static_cast<char>('0' + picture[s]));
  }
  // With fifteen or fewer present symptoms the sentence about the 15 main ones would not be
  // expected, so the sample must exceed that before the script is worth playing.
  ASSERT_GT(present, 15);
  ASSERT_GT(denied, 200) << "the sample pictures are stored complete";
  // The summary prints the number three characters wide. The check above guarantees at least two
  // digits, so one blank is enough below 100: 57 becomes " 57", while 142 stays as it is.
  count = std::string(present < 100 ? " " : "") + std::to_string(present);
  h.Grade(grades);
  app.SetHelpContext(hc::kSymptomPage);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kNone);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// The summary opens by making the grades typed on the pages the profile: an older profile (here
// one grade the editing form no longer has) is neither summarised nor analysed.
TEST(CaseSummaryWindow, TheTypedGradesBecomeTheProfileBeforeItIsSummarisedAndAnalysed) {
  ReportsHarness h;
  // The count must be 12, not 13: the stray grade set below is left out. The byte \xBA is the
  // window's right border, directly after the cut word, so the match also fixes where the line
  // ends.
  h.Then([&] { EXPECT_TRUE(h.Shows("teniendo los  12 sin\xBA")); });
  h.terminal.Key(key::kEsc);
  MainApplication& app = h.Start();
  Session& session = h.GetSession();
  h.Grade(kDozen);
  // A copy is converted here, which gives the expected profile without touching the session. The
  // conversion in the session itself must be done by OpenCaseSummary.
  ProfileState typed = session.profile;
  TextToProfile(typed);
  constexpr int kNoLongerGraded = 200;
  // Written straight into the current profile and not into the typed text, so a conversion that
  // merely added the typed grades to the old profile would leave it behind and fail the
  // comparison.
  session.profile.current[kNoLongerGraded] = 9;
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kNone);
  EXPECT_EQ(session.profile.current, typed.current);
  ReportPages expected;
  // The analysis is run separately on the expected profile. Comparing its listing with the
  // session's line by line shows that the stray grade did not influence the ranking either.
  ASSERT_TRUE(AnalyseProfile(typed.current, session.factors, session.materiaMedica, expected));
  for (int n = 1; n <= ReportPages::kLines; ++n) EXPECT_EQ(session.reports.line(2, n), expected.line(2, n)) << n;
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// One way out of the windows: the keys are played from the summary onwards, so a case that starts
// with Enter leaves from the remedies.
struct LeaveCase {
  std::string name;
  std::vector<std::uint16_t> keys;
  CommandId result;
};

class LeaveTest : public ::testing::TestWithParam<LeaveCase> {};

// A command that ends the remedies must also end the summary beneath and come back from the one
// OpenCaseSummary call. If the summary stayed open, it would go on waiting for keys the script
// does not have.
TEST_P(LeaveTest, EndsBothWindowsWithTheCommand) {
  ReportsHarness h;
  for (const std::uint16_t k : GetParam().keys) h.terminal.Key(k);
  MainApplication& app = h.Start();
  h.Grade(kDozen);
  app.SetHelpContext(hc::kSymptomPage);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), GetParam().result);
  EXPECT_EQ(app.HelpContext(), hc::kSymptomPage);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  // Draws the desktop again after the windows have closed, so the titles are looked for on the
  // screen as it is left.
  app.Repaint();
  EXPECT_FALSE(h.Shows(kSummaryTitle));
  EXPECT_FALSE(h.Shows(kRemediesTitle));
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LeaveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// The last argument makes the case name part of the test name, as in
// Keys/LeaveTest.EndsBothWindowsWithTheCommand/SummaryEsc. GoogleTest needs these names to be
// unique and made of letters, digits and underscores. RemediesEscSummaryF1 goes in, back one
// level, and then leaves from the summary.
INSTANTIATE_TEST_SUITE_P(Keys, LeaveTest,
                         ::testing::Values(LeaveCase{"SummaryEsc", {key::kEsc}, cmd::kNone},
                                           LeaveCase{"SummaryF1", {key::kF1}, cmd::kStart},
                                           LeaveCase{"SummaryAltX", {key::kAltX}, cmd::kQuit},
                                           LeaveCase{"RemediesF1", {key::kEnter, key::kF1}, cmd::kStart},
                                           LeaveCase{"RemediesAltX", {key::kEnter, key::kAltX}, cmd::kQuit},
                                           LeaveCase{"RemediesEscSummaryF1", {key::kEnter, key::kEsc, key::kF1},
                                                     cmd::kStart}),
                         [](const auto& info) { return info.param.name; });

TEST(RemediesWindow, SavesThePendingCaseWhenItOpens) {
  ReportsHarness h;
  // While the summary is up the case still counts as changed; the saving is tied to the opening of
  // the remedies, one Enter later.
  h.Then([&] { EXPECT_TRUE(h.GetSession().profile.changed); });
  h.terminal.Key(key::kEnter);
  h.Then([&] {
    PatientName name;
    SymptomProfile profile;
    std::int16_t position = 0;
    // Reads the case back from the dossiers and not from the session's profile, so the check sees
    // what was stored. The typed characters are compared as numbers: '9' - '0' is 9.
    ReadPendingPatient(h.GetSession().dossiers, name, profile, position);
    EXPECT_EQ(name, MakeName("GARCIA"));
    for (const auto& [symptom, grade] : kDozen) EXPECT_EQ(profile[symptom], grade - '0') << symptom;
    EXPECT_FALSE(h.GetSession().dossiers.changed);
  });
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  // The saving expected by the script needs managed dossiers, so the test stops here if the
  // harness did not provide them.
  ASSERT_TRUE(h.GetSession().dossiers.managed);
  h.GetSession().profile.name = MakeName("GARCIA");
  h.Grade(kDozen);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kQuit);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

TEST(ReportPageView, ShowsLinesOneToTwentyOneCutAtItsEdge) {
  ReportsHarness h;
  MainApplication& app = h.Start();
  ReportPages pages;
  for (int n = 1; n <= ReportPages::kLines; ++n) pages.SetLine(2, n, "line " + std::to_string(n) + std::string(80, '#'));
  pages.SetLine(2, 3, "");
  // The window starts at column 5 and the view 2 further in, which gives screen column 7. The view
  // is 74 - 2 = 72 columns wide and 22 - 1 = 21 rows high. With the desktop on row 1, line n falls
  // on screen row n + 1.
  StandardWindow window(Rect(5, 0, 80, 23), "w");
  ReportPageView view(Rect(2, 1, 74, 22), pages, 2);
  window.Insert(&view);
  app.GetDesktop()->Insert(&window);
  app.Repaint();
  // The desktop starts on row 1, the view one row and seven columns further in.
  for (int n = 1; n <= 21; ++n) {
    const std::string row = h.terminal.Line(n + 1).substr(7, 72);
    const std::string expected = n == 3 ? std::string(72, ' ') : ("line " + std::to_string(n) + std::string(80, '#')).substr(0, 72);
    EXPECT_EQ(row, expected) << "line " << n;
    EXPECT_EQ(h.terminal.Attribute(7, n + 1), app.GetPalette()[7]) << "blue window text";
  }
  EXPECT_FALSE(h.Shows("line 22"));
}

// Opens the remedies of the dozen, lets the script look at them, and leaves with Alt-X.
void RunRemedies(ReportsHarness& h) {
  // Queue the whole script before calling this, because it is played inside OpenCaseSummary. It
  // must end with Alt-X, since the result is checked to be kQuit.
  MainApplication& app = h.Start();
  h.GetSession().profile.name = MakeName("GARCIA");
  h.Grade(kDozen);
  app.SetHelpContext(hc::kSymptomPage);
  // Comes after the name is set: the report's heading is made from the header's text, and the
  // printed file is expected to name GARCIA there.
  app.RefreshHeader(hc::kSymptomPage);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kQuit);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// With a path in the variable, F9 writes the report to that file. The test rebuilds the expected
// text from the session's pages and compares it with the bytes on disk.
TEST(PrintReport, FileDestinationGetsTheWholeReportAndTheWindowStays) {
  ReportsHarness h;
  const std::string path = h.directory.Path() + "/report.txt";
  PrinterVariable printer(path);
  std::vector<std::string> before;
  h.terminal.Key(key::kEnter);
  h.Then([&] { before = h.terminal.Lines(); });
  h.terminal.Key(key::kF9);
  h.Then([&] {
    const std::vector<std::string> after = h.terminal.Lines();
    // The last row is left out of the comparison because it is the status line, where the message
    // about the written report replaces the keys.
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1),
              std::vector<std::string>(before.begin(), before.end() - 1));
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 24, "\n Informe escrito en " + path + "\n"));
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedies);
    EXPECT_TRUE(h.terminal.StatusShowed("Espera para impresion."));
    const HeaderLine& header = *h.app->Header();
    // The dozen are keynotes the probability finds elsewhere than the listing: its notice follows
    // the listing's rule.
    const std::vector<std::string> notices{"M\xA0s probable : GRAPHITES (34 %)"};
    // Built inside the script step because the header's clock is part of the heading and must be
    // read close to the moment of printing. The report starts with an empty line before that
    // heading.
    const std::string expected =
        "\r\n" + ReportBody(ReportHeading(header.Text(), header.Clock()->Text()), h.GetSession().reports, notices);
    const std::string printed = ReadFile(path);
    // The repertorisation's rows come between the remedies and the follow-up form; the rest is as it was.
    const std::size_t grid = printed.find("    -=-=- Repertorizaci\xC3\xB3n -=-=-\r\n\r\n    Puesto en el an");
    // The search starts at the grid so that an equal rule earlier in the report is not taken for
    // the start of the form.
    const std::size_t form = printed.find("    -=-=-=-=-=-=-=-=-=-=-=-=-=-=-\r\n", grid);
    // These two must hold before the text is cut: substr throws if it is given npos as its start.
    // A failed ASSERT leaves just this block, and the script goes on to its Alt-X.
    ASSERT_NE(grid, std::string::npos);
    ASSERT_NE(form, std::string::npos);
    EXPECT_NE(printed.substr(grid, form - grid).find("    Suma ponderada "), std::string::npos);
    // Joins the text before the grid to the text from the form on. What remains must equal the
    // expected report byte for byte, so the grid is the sole addition.
    EXPECT_EQ(printed.substr(0, grid) + printed.substr(form), expected);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for a prefix.
    EXPECT_EQ(printed.rfind("\r\n    S.E.Vermol.   Perfil de : GARCIA", 0), 0u);
    EXPECT_NE(printed.find("\r\n        Remedio              Parecido      Incertidumbre\r\n"), std::string::npos);
    // The form feed has to be the last byte, so that a printer ejects the page.
    EXPECT_EQ(printed.back(), '\f');
  });
  h.terminal.Add(ScriptStep::Timeout(3));  // the clock goes on: only a key takes the words away
  h.Then([&] { EXPECT_TRUE(testing::ShowsPicture(h.terminal, 24, "\n Informe escrito en " + path + "\n")); });
  h.terminal.Key(key::kAltX);
  RunRemedies(h);
}

// A spooler that takes the job: where it went and under which number, until the next key.
TEST(PrintReport, ATakenJobIsNamedOnTheStatusLineUntilTheNextKey) {
  // The queue's name comes from the job when one is reported: PDF-12 gives printer PDF, even with
  // LPDEST empty. The second row words the answer in Spanish, so the job must be recognised
  // without relying on the English phrase. With no answer, LPDEST supplies the name and no job is
  // mentioned.
  const struct {
    const char* queue;   // LPDEST; empty: the spooler's default
    const char* output;  // what lp says
    const char* shown;
  } cases[] = {
      {"", "request id is PDF-12 (1 file(s))", " Informe enviado a la impresora PDF (trabajo PDF-12)"},
      {"Oficina", "la id solicitada es Oficina-7 (1 archivo(s))", " Informe enviado a la impresora Oficina (trabajo Oficina-7)"},
      {"Oficina", "", " Informe enviado a la impresora Oficina"},
  };
  for (const auto& c : cases) {
    ReportsHarness h;
    const std::string bin = h.directory.Path() + "/bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/lp") << "#!/bin/sh\ncat > /dev/null\necho '" << c.output << "'\n";
    // Sets the execute permission, without which the script could not be started as a command.
    std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
    // Copied into a string because the pointer from getenv may not survive the setenv that
    // follows. The new PATH puts the script's directory first, so its lp is found before an
    // installed one, and keeps /usr/bin and /bin for cat.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("LPDEST", c.queue, 1);
    ::unsetenv("PRINTER");
    PrinterVariable printer("lp");
    h.terminal.Key(key::kEnter).Key(key::kF9);
    h.Then([&] {
      EXPECT_TRUE(testing::ShowsPicture(h.terminal, 24, std::string("\n") + c.shown + "\n"));
      EXPECT_TRUE(h.Shows(kRemediesTitle));
    });
    h.terminal.Key(key::kEsc);  // back to the summary, whose keys show again
    h.Then([&] {
      EXPECT_TRUE(testing::ShowsPicture(h.terminal, 24, R"(
 Alt-X Abandonar │  F1 Principio │  Esc Retorno │  ◄┘ Remedios
)"));
    });
    // Played from the summary this time, after the Esc above; Alt-X gives kQuit there as well,
    // which is what RunRemedies expects.
    h.terminal.Key(key::kAltX);
    RunRemedies(h);
    ::setenv("PATH", savedPath.c_str(), 1);
    ::unsetenv("LPDEST");
  }
}

// The directory in the path does not exist, so the file cannot be opened and nothing is sent. The
// message box carries the system's own reason, and Enter closes it.
TEST(PrintReport, AnUnreachablePrinterIsToldInOneMessageAndTheWindowStays) {
  ReportsHarness h;
  PrinterVariable printer(h.directory.Path() + "/no-such-directory/report.txt");
  std::vector<std::string> before;
  h.terminal.Key(key::kEnter);
  h.Then([&] { before = h.terminal.Lines(); });
  h.terminal.Key(key::kF9);
  h.Then([&] {
    EXPECT_TRUE(h.Shows("La impresora no responde :"));
    EXPECT_TRUE(h.Shows("No such file or directory"));
  });
  h.terminal.Key(key::kEnter);
  h.Then([&] {
    // Here the status line is compared too: after a failure no notice about a written report may
    // remain, and the window's keys must be back.
    EXPECT_EQ(h.terminal.Lines(), before);
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedies);
  });
  h.terminal.Key(key::kAltX);
  RunRemedies(h);
}

TEST(PrintReport, ASpoolerThatFailsIsToldWithItsOwnWords) {
  ReportsHarness h;
  // A spooler that reads the job and then refuses it.
  const std::string bin = h.directory.Path() + "/bin";
  std::filesystem::create_directories(bin);
  // Reading the input first makes the refusal come after the job was handed over, hence the
  // message that printing could not be completed and not the one about a printer that does not
  // answer. The reason is written to standard error and must reach the screen unchanged.
  std::ofstream(bin + "/lp") << "#!/bin/sh\ncat > /dev/null\necho 'lp: Error - no default destination available.' >&2\nexit 1\n";
  std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
  PrinterVariable printer("lp");
  h.terminal.Key(key::kEnter).Key(key::kF9);
  h.Then([&] {
    EXPECT_TRUE(h.Shows("La impresion no ha podido terminarse :"));
    EXPECT_TRUE(h.Shows("lp: Error - no default destination available."));
    EXPECT_FALSE(h.Shows("incompleto")) << "the spooler printed nothing";
  });
  h.terminal.Key(key::kEnter);
  h.Then([&] {
    EXPECT_FALSE(h.Shows("La impresion no ha podido terminarse"));
    EXPECT_TRUE(h.Shows(kRemediesTitle));
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedies);
  });
  h.terminal.Key(key::kAltX);
  RunRemedies(h);
  ::setenv("PATH", savedPath.c_str(), 1);
}

// In the expected texts \x03 opens a centred line and \r separates lines. The flag reached selects
// the first sentence, and the flag in the failure adds the line about an incomplete report. Some
// literals are split after \x03 because a following c or e would be read as part of the escape.
TEST(PrinterFailureMessage, CentredLinesWithTheReasonAsItCame) {
  const struct {
    PrinterFailure failure;
    bool reached;
    std::string text;
  } cases[] = {
      {{"lp: No such file or directory", false}, false, "\x03La impresora no responde :\r\x03lp: No such file or directory"},
      {{"lp: Error - 100%d sure", false}, true, "\x03La impresion no ha podido terminarse :\r\x03lp: Error - 100%%d sure"},
      {{"/dev/lp0: No space left on device", true}, true,
       "\x03La impresion no ha podido terminarse :\r\x03" "el informe impreso esta incompleto.\r\x03"
       "/dev/lp0: No space left on device"},
      {{"caf\xC3\xA9\r\x03\x1b]0;x\x07", false}, false, "\x03La impresora no responde :\r\x03" "caf\x82   ]0;x "},
      {{std::string(120, 'x'), false}, false, "\x03La impresora no responde :\r\x03" + std::string(97, 'x') + "..."},
  };
  // Traced through the rows: a percent sign is doubled, so 100%d becomes 100%%d. The UTF-8 é
  // becomes the screen's single byte \x82, and control bytes turn into blanks, so a reason cannot
  // start a line or centre itself. A reason of 120 characters is cut to 97 plus three dots, 100 in
  // all.
  for (const auto& c : cases) EXPECT_EQ(PrinterFailureMessage(c.failure, c.reached), c.text) << c.failure.reason;
}

}  // namespace
}  // namespace vermol
