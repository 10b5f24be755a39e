// The follow-up history on the headless screen, over a store that holds visits made up here: the
// visits newest first; Enter reads one back (its prescription, its profile under the parts and
// pages of the questionnaire, its ranking as the listing words it); C compares the chosen visit
// with the one before it, or with the marked one; F9 prints in pages of 80 columns; without a
// history the window says so. H in the probable remedies opens the history of the current name.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "history/visit_comparison.h"
#include "listed_visits.h"
#include "reports/screens/history_window.h"
#include "reports/screens/result_windows.h"
#include "reports_fixture.h"
#include "screen_kit/commands.h"
#include "screen_picture.h"

namespace vermol {
namespace {

using testing::ReportsHarness;

using testing::ListedVisits;

// The stamp tells this GARCIA from another patient of the same name: FileGarcia files the dossier
// with it, and the stranger in ThreeVisits carries the stamp plus one. Visits built for GARCIA
// must keep both name and stamp.
const HistoryPatient kGarcia{MakeName("GARCIA"), 0x30A54800, false};

// Pads with blanks on the right, since a name is a fixed-width field. The copy checks no length,
// so the text must fit in a PatientName.
PatientName RemedyName(std::string_view text) {
  PatientName name;
  name.fill(' ');
  std::copy(text.begin(), text.end(), name.begin());
  return name;
}

// The arguments follow the order of the printed date, day before month, and the year is fixed.
// Day(5, 1, 9, 7) is what the window shows as 5/01/2004  9:07.
DateTime Day(int day, int month, int hour, int minute) {
  DateTime t;
  t.year = 2004;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  return t;
}

// The first symptoms of a part of the sample questionnaire.
std::vector<int> SymptomsOfPart(const Questionnaire& quest, int part, int count) {
  // Symptom numbers start at 1 and the count itself is a valid number. The scan stops once enough
  // are found; a part with fewer symptoms gives a shorter list, without any error.
  std::vector<int> found;
  for (int s = 1; s <= quest.SymptomCount() && static_cast<int>(found.size()) < count; ++s) {
    if (PartOfSymptom(quest, s) == part) found.push_back(s);
  }
  return found;
}

// Three visits of GARCIA a few weeks apart, and one of another patient of the same name.
std::vector<Visit> ThreeVisits(const Questionnaire& quest) {
  // The indexes below go up to mind[2], general[1] and local[0] unchecked, so the sample
  // questionnaire must hold at least three symptoms in part 2, two in part 1 and one in part 3.
  const std::vector<int> mind = SymptomsOfPart(quest, 2, 3);
  const std::vector<int> general = SymptomsOfPart(quest, 1, 2);
  const std::vector<int> local = SymptomsOfPart(quest, 3, 1);
  Visit first;
  first.id = 1;
  first.patient = kGarcia;
  first.when = Day(5, 1, 9, 7);
  first.profile[mind[0]] = 7;
  first.profile[mind[1]] = 5;
  first.profile[general[0]] = 3;
  first.profile[local[0]] = 6;
  // An answer of 0 is still an answer: reading the visit back lists this symptom with a 0. It
  // stays 0 in the three visits, so the comparison has no line for it.
  first.profile[general[1]] = 0;
  // The place in the list is the rank, and the last value is a percentage: 0.0005 reads as (<
  // 0.001 %), 0.05 as (< 0.1 %) and 2.0 as (  2 %). The separator of the listing falls between the
  // last two.
  first.ranking = {{12, RemedyName("IGNATIA AMARA"), 0.0005}, {30, RemedyName("STAPHYSAGRIA"), 0.05},
                   {7, RemedyName("COLOCYNTHIS"), 2.0}};
  // The literal is split after \xA2 because a hex escape takes in as many hex digits as follow,
  // and the b of the next word is one. The line break in the note tests the indent of its second
  // line.
  first.prescription = {12, "IGNATIA AMARA", "200 K", "3 gl\xA2" "bulos una vez", "Duelo reciente.\nVolver en 4 semanas."};
  first.outcome = Outcome::kBetter;
  first.outcomeNote = "Duerme mejor.";
  // The same moment as the second visit. The windows show it in brackets after the outcome, so the
  // expected text for the first visit contains the date of the second.
  first.outcomeWhen = Day(2, 2, 10, 30);

  // A copy carries over whatever is not set again below. That is why the outcome, its note and its
  // date have to be cleared one by one further down.
  Visit second = first;
  second.id = 2;
  second.when = Day(2, 2, 10, 30);
  second.profile[mind[0]] = 3;   // fell
  second.profile[mind[1]] = 0;   // gone
  second.profile[mind[2]] = 4;   // appeared
  second.profile[general[0]] = 5;  // rose
  // Differs from a 0: the symptom leaves the visit that is read back, and with it the whole
  // heading of part 3, while the comparison shows 6 > - as left without an answer.
  second.profile[local[0]] = kUnanswered;  // no longer answered
  // Against the first ranking this gives one remedy of each kind: STAPHYSAGRIA rises from 2 to 1,
  // IGNATIA AMARA falls from 1 to 2, NATRUM MURIATICUM enters and COLOCYNTHIS leaves.
  second.ranking = {{30, RemedyName("STAPHYSAGRIA"), 0.005}, {12, RemedyName("IGNATIA AMARA"), 0.05},
                    {44, RemedyName("NATRUM MURIATICUM"), 3.0}};
  // With posology and note empty, the window leaves out their lines instead of showing bare
  // labels; the third visit, read back in the first test, relies on the same.
  second.prescription = {12, "IGNATIA AMARA", "1M", "", ""};
  second.outcome = Outcome::kNotJudged;
  second.outcomeNote.clear();
  second.outcomeWhen.reset();

  // Takes the second visit's ranking and its other answers, so comparing the first visit with the
  // third shows the changes noted above, except that mind[0] goes from 7 to 1 instead of 3.
  Visit third = second;
  third.id = 3;
  third.when = Day(1, 3, 11, 0);
  third.profile[mind[0]] = 1;
  // SEPIA has the number 0 and is not in the ranking, so the windows must take the prescribed name
  // from the visit itself.
  third.prescription = {0, "SEPIA", "30 CH", "", ""};

  // Shares name, date and profile with the first visit and differs in the stamp. If visits were
  // matched by name alone, the heading would count 4 visits and SULPHUR would turn up in the
  // print.
  Visit stranger = first;
  stranger.id = 4;
  stranger.patient.stamp = kGarcia.stamp + 1;
  stranger.prescription.remedyName = "SULPHUR";
  // Oldest first, the reverse of what the window must show, so the expected order cannot come from
  // simply keeping this one.
  return {first, second, third, stranger};
}

// The session's dossier file holds GARCIA with the stamp its visits carry.
void FileGarcia(ReportsHarness& h) {
  DossierFile& dossiers = h.GetSession().dossiers;
  // A failed ASSERT returns from this function but not from its caller: the test is marked as
  // failed and still goes on to open the window.
  ASSERT_TRUE(dossiers.managed);
  dossiers.image.SetRecord(1, ProfileRecord{kGarcia.name, kGarcia.stamp, SymptomProfile{}});
  dossiers.image.SetCount(1);
}

// Opens the history of `name` over the visits made up here (or, without a store, no history at
// all), once the application has loaded the sample questionnaire the visits are graded on.
CommandId RunHistory(ReportsHarness& h, bool withStore = true, const PatientName& name = kGarcia.name) {
  MainApplication& app = h.Start();
  FileGarcia(h);
  VisitHistory history;
  // ThreeVisits looks up symptoms by part, so it has to run after Start has loaded the
  // questionnaire. Without a store the pointer stays null, which is the case of no history at all.
  if (withStore) history.store = std::make_unique<ListedVisits>(ThreeVisits(h.GetSession().questionnaire));
  // A known context set before the window opens, so that the check after it closes can tell
  // whether the window put it back.
  app.SetHelpContext(hc::kNamePageTyped);
  // The keys and checks a test has queued on the terminal run inside this call, which returns when
  // the window closes. Tests therefore fill the script first and call RunHistory last.
  const CommandId result = OpenHistory(h.Results(), *app.GetDesktop(), &history, name);
  // Steps left over would mean the window closed too early and some queued checks did not run;
  // without this line such a test could pass unnoticed.
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  EXPECT_EQ(app.HelpContext(), hc::kNamePageTyped) << "the context is given back";
  return result;
}

// The printed pages (each ends in a form feed), every line of them within 80 columns and its CR LF.
std::vector<std::string> PrintedPages(const std::string& printed) {
  std::vector<std::string> pages;
  // A page ends at its form feed and the next starts one character later: "A\fB\f" gives A and B.
  // Text after the last form feed is dropped, so an unfinished page lowers the count the tests
  // expect.
  for (std::size_t start = 0, end; (end = printed.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(printed.substr(start, end - start));
  }
  for (const std::string& page : pages) {
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
      // UTF-8 letters take two bytes: count the characters.
      std::size_t columns = 0;
      // A UTF-8 continuation byte has the bits 10 at the top, so masking with 0xC0 leaves 0x80 and
      // it adds nothing: the two bytes C3 B3 count as one column.
      for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
      EXPECT_LE(columns, 81u) << line;  // and its CR
      EXPECT_TRUE(line.empty() || line.back() == '\r') << line;
    }
  }
  return pages;
}

// Sends the printing to a file for as long as the object lives, by way of the VERMOL_PRINTER
// variable. It has to exist before the window runs and last until the printing is done.
class PrinterFile {
 public:
  explicit PrinterFile(std::string path) : path_(std::move(path)) { ::setenv("VERMOL_PRINTER", path_.c_str(), 1); }
  ~PrinterFile() { ::unsetenv("VERMOL_PRINTER"); }
  // Reads the file from the start at each call, so a queued check can take what has been printed
  // so far. A file that cannot be opened gives an empty text.
  std::string Text() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

// The keys and checks queued here run in order once RunHistory is called at the end. The checks
// hold references to h and list, so both must live until then.
TEST(HistoryWindow, VisitsNewestFirstAndOneReadBack) {
  ReportsHarness h;
  std::vector<std::string> list;
  h.Then([&] {
    // Kept to compare with the screen after Esc: going back must restore the whole list, the
    // chosen line included.
    list = h.terminal.Lines();
    EXPECT_NE(h.terminal.Attribute(10, 5), h.terminal.Attribute(10, 6)) << "the chosen visit stands out";
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 1, R"(
╔═══════════════════════ -=- Historia del paciente -=- ════════════════════════╗
║ Paciente : GARCIA   3 visitas                                                ║
║                                                                              ║
║    Fecha            Remedio                    Potencia        Resultado     ║
║    1/03/2004 11:00  SEPIA                      30 CH           -             ║
║    2/02/2004 10:30  IGNATIA AMARA              1M              -             ║
║    5/01/2004  9:07  IGNATIA AMARA              200 K           mejor         ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
)"));
    EXPECT_EQ(h.app->HelpContext(), hc::kHistory);
  });
  h.terminal.Key(key::kEnter);
  h.Then([&] {
    // The newest visit, whose answers come partly from the visits it was copied from. The text is
    // longer than the window: the third remedy falls below the last row, which is why the later
    // check of a ranking presses End first.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 1, R"(
╔═════════════════════ -=- Visita del 1/03/2004 11:00 -=- ═════════════════════╗
║ Paciente : GARCIA                                                            ║
║ Remedio prescrito : SEPIA                                                    ║
║ Potencia : 30 CH                                                             ║
║ Resultado : sin valorar                                                      ║
║                                                                              ║
║ -=- Perfil -=-                                                               ║
║ Parte 2: Psiquismo                                                           ║
║   Humor y emociones                                                          ║
║     Tristeza, abatimiento                                 1                  ║
║     Trastornos por pena, duelo, desengaño amoroso         0                  ║
║     Trastornos por susto, por malas noticias              4                  ║
║ Parte 1: Generalidades                                                       ║
║   Constitución y temperatura                                                 ║
║     Friolento, siempre tiene frío, no logra calentarse    5                  ║
║     Caluroso, siempre tiene calor                         0                  ║
║                                                                              ║
║ -=- Remedios probables -=-                                                   ║
║     Remedio              Parecido      Incertidumbre                         ║
║                                                                              ║
║  1/ STAPHYSAGRIA         Muy fuerte     (< 0.01 %)                           ║
║  2/ IGNATIA AMARA        Fuerte          (< 0.1 %)                           ║
╚══════════════════════════════════════════════════════════════════════════════╝
)"));
    EXPECT_EQ(h.app->HelpContext(), hc::kHistoryVisit);
  });
  h.terminal.Key(key::kEsc);
  h.Then([&] { EXPECT_EQ(h.terminal.Lines(), list) << "Esc goes back to the list as it was"; });
  // The oldest visit: its posology, its note on two lines, its outcome with its date and note.
  h.terminal.Key(key::kEnd).Key(key::kEnter);
  h.Then([&] {
    EXPECT_TRUE(h.Shows("-=- Visita del 5/01/2004  9:07 -=-"));
    // The screen holds one byte per letter, \xA1 for the accented i and \xA2 for the accented o,
    // whereas the printed file holds UTF-8. The literals are split because a and b would be read
    // as hex digits.
    EXPECT_TRUE(h.Shows(" Posolog\xA1" "a : 3 gl\xA2" "bulos una vez"));
    EXPECT_TRUE(h.Shows(" Nota : Duelo reciente."));
    // The second line of the note starts under the first, after eight blanks, the width of the
    // label. The note of the outcome is set in by thirteen for the same reason.
    EXPECT_TRUE(h.Shows("        Volver en 4 semanas."));
    EXPECT_TRUE(h.Shows(" Resultado : mejor (2/02/2004 10:30)"));
    EXPECT_TRUE(h.Shows("             Duerme mejor."));
  });
  // Its ranking as the listing words it, the separator before the first one chance may explain.
  h.terminal.Key(key::kEnd);
  h.Then([&] {
    // After End the last line of the text sits on row 22, the last inside the frame, so the four
    // lines of the ranking start on row 19.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 19, R"(
║  1/ IGNATIA AMARA        Notable       (< 0.001 %)                           ║
║  2/ STAPHYSAGRIA         Fuerte          (< 0.1 %)                           ║
║ ---                                                                          ║
║  3/ COLOCYNTHIS          Posible           (  2 %)                           ║
)"));
  });
  // Pressed inside the visit, not the list: the quit command has to pass through both windows and
  // come out as the result of OpenHistory.
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunHistory(h), cmd::kQuit);
}

TEST(HistoryWindow, ComparesTheNewestTwoOrTheMarkedVisitWithTheChosenOne) {
  ReportsHarness h;
  // Without a mark: the chosen visit (the newest) with the one before it.
  h.terminal.Keys("C");
  h.Then([&] {
    EXPECT_TRUE(h.Shows("-=- Comparaci\xA2n de dos visitas -=-"));
    EXPECT_TRUE(h.Shows(" Entonces : 2/02/2004 10:30  IGNATIA AMARA 1M"));
    EXPECT_TRUE(h.Shows(" Ahora    : 1/03/2004 11:00  SEPIA 30 CH"));
    EXPECT_EQ(h.app->HelpContext(), hc::kVisitComparison);
  });
  // The oldest marked, then the newest chosen: either order of the two reads the older as then.
  h.terminal.Key(key::kEsc).Key(key::kEnd).Keys(" ").Key(key::kHome).Keys("c");
  h.Then([&] {
    // The first visit against the third. A symptom not answered before appears (- > 4), one that
    // drops to 0 disappears (5 > 0), and one no longer answered is listed apart (6 > -). The
    // wording of a remedy's strength is that of the newer visit, or of the older one for a remedy
    // that has left, as COLOCYNTHIS.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 1, R"(
╔═════════════════════ -=- Comparación de dos visitas -=- ═════════════════════╗
║ Entonces : 5/01/2004  9:07  IGNATIA AMARA 200 K                              ║
║            Resultado : mejor (2/02/2004 10:30)                               ║
║ Ahora    : 1/03/2004 11:00  SEPIA 30 CH                                      ║
║                                                                              ║
║ -=- Síntomas -=-                                        entonces > ahora     ║
║ Parte 2: Psiquismo                                                           ║
║   Aparece       Trastornos por susto, por malas noticias         - > 4       ║
║   Desaparece    Trastornos por pena, duelo, desengaño amoroso    5 > 0       ║
║   Baja          Tristeza, abatimiento                            7 > 1       ║
║ Parte 1: Generalidades                                                       ║
║   Sube          Friolento, siempre tiene frío, no logra calent   3 > 5       ║
║ Parte 3: Cabeza y tronco                                                     ║
║   Sin respuesta Se orina en la cama de noche                     6 > -       ║
║                                                                              ║
║ -=- Remedios probables -=-                                                   ║
║   Entonces   Ahora  Remedio                                                  ║
║      2/  >   1/  STAPHYSAGRIA         sube   Muy fuerte                      ║
║      1/  >   2/  IGNATIA AMARA        baja   Fuerte                          ║
║       -  >   3/  NATRUM MURIATICUM    entra  Posible                         ║
║      3/  >    -  COLOCYNTHIS          sale   Posible                         ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
)"));
  });
  h.terminal.Key(key::kEsc);
  // The mark shows on its line; marking it again takes it off, and C compares the newest two again.
  h.Then([&] { EXPECT_EQ(h.terminal.Line(7).substr(2, 2), "\x10 "); });
  // End is needed first, since the newest visit is the chosen one at this point and the blank acts
  // on the chosen visit.
  h.terminal.Key(key::kEnd).Keys(" ");
  h.Then([&] { EXPECT_EQ(h.terminal.Line(7).substr(2, 2), "  "); });
  h.terminal.Key(key::kHome).Keys("C");
  h.Then([&] { EXPECT_TRUE(h.Shows(" Entonces : 2/02/2004 10:30")); });
  // One Esc for the comparison and one for the list. Leaving this way gives kNone, where Alt-X
  // gives kQuit.
  h.terminal.Key(key::kEsc).Key(key::kEsc);
  EXPECT_EQ(RunHistory(h), cmd::kNone);
}

TEST(HistoryWindow, WhatCannotBeDoneRingsTheBell) {
  struct Case {
    std::string name;
    bool store;
    PatientName patient;
    std::vector<std::uint16_t> keys;
    std::string shown;
    // The tones expected from all the keys together. Keys that work add none: in the third case
    // End is silent and C rings once; in the fourth the blank sets the mark and C rings.
    int tones;
  };
  // PEREZ has a store but no dossier, since FileGarcia files GARCIA alone. That case must read as
  // no visits, not as a history that is unavailable.
  const std::vector<Case> cases = {
      {"no history", false, kGarcia.name, {key::kEnter, key::kF9, KeyCodeOfChar('C'), KeyCodeOfChar(' ')},
       "-- Historia no disponible. --", 4},
      {"no dossier of the name", true, MakeName("PEREZ"), {key::kEnter, KeyCodeOfChar('C'), KeyCodeOfChar(' ')},
       "--- Ninguna visita. ---", 3},
      // The oldest visit has none before it.
      {"nothing before the oldest", true, kGarcia.name, {key::kEnd, KeyCodeOfChar('C')}, " 3 visitas", 1},
      {"the marked one with itself", true, kGarcia.name, {KeyCodeOfChar(' '), KeyCodeOfChar('C')}, " 3 visitas", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, so the tone count and the script start afresh.
    ReportsHarness h;
    for (const std::uint16_t k : c.keys) h.terminal.Key(k);
    h.Then([&] {
      EXPECT_TRUE(h.Shows("-=- Historia del paciente -=-"));
      EXPECT_TRUE(h.Shows(c.shown));
      EXPECT_EQ(h.terminal.ToneCount(), c.tones);
    });
    // A single Esc has to be enough: had one of the refused keys opened a window over the list,
    // the list would still be open when the script ran out.
    h.terminal.Key(key::kEsc);
    EXPECT_EQ(RunHistory(h, c.store, c.patient), cmd::kNone);
  }
}

TEST(HistoryWindow, F9PrintsTheHistoryAndTheComparisonInPages) {
  ReportsHarness h;
  const PrinterFile printer(h.directory.Path() + "/historia.txt");
  std::string printedHistory;
  h.terminal.Key(key::kF9);
  h.Then([&] {
    // Taken between the two printings, so this copy holds the history alone; by the end of the run
    // the file holds the comparison as well.
    printedHistory = printer.Text();
    EXPECT_TRUE(h.Shows("-=- Historia del paciente -=-")) << "the window stays";
  });
  h.terminal.Keys("C").Key(key::kF9);
  h.terminal.Key(key::kEsc).Key(key::kEsc);
  RunHistory(h);

  const std::vector<std::string> historyPages = PrintedPages(printedHistory);
  // ASSERT and not EXPECT, because the next line takes the first page and must not run on an empty
  // list.
  ASSERT_EQ(historyPages.size(), 1u);
  const std::string& page = historyPages[0];
  EXPECT_NE(page.find("    -=- Historia del paciente -=-\r\n"), std::string::npos);
  EXPECT_NE(page.find("    Paciente : GARCIA   3 visitas\r\n"), std::string::npos);
  // Newest first, each with its prescription and outcome.
  const std::size_t third = page.find("    Visita del 1/03/2004 11:00\r\n");
  const std::size_t second = page.find("    Visita del 2/02/2004 10:30\r\n");
  const std::size_t first = page.find("    Visita del 5/01/2004  9:07\r\n");
  // One check covers the three positions. npos is the largest value, so once the first visit is
  // found, the two comparisons below fail if either of the others is missing.
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(third, second);
  EXPECT_LT(second, first);
  EXPECT_NE(page.find("      Remedio prescrito : SEPIA\r\n"), std::string::npos);
  EXPECT_NE(page.find("      Posolog\xC3\xAD" "a : 3 gl\xC3\xB3" "bulos una vez\r\n"), std::string::npos);
  EXPECT_NE(page.find("      Resultado : mejor (2/02/2004 10:30)\r\n"), std::string::npos);
  EXPECT_EQ(page.find("SULPHUR"), std::string::npos) << "another patient of the same name";

  const std::vector<std::string> all = PrintedPages(printer.Text());
  // The second printing adds to the file instead of replacing it: page 0 is the history and page 1
  // the comparison.
  ASSERT_EQ(all.size(), 2u) << "the comparison follows on a page of its own";
  EXPECT_NE(all[1].find("    -=- Comparaci\xC3\xB3n de dos visitas -=-\r\n"), std::string::npos);
  EXPECT_NE(all[1].find("    Parte 2: Psiquismo\r\n"), std::string::npos);
}

// A history longer than the window: the chosen visit always on screen, the list moving only when
// it must.
TEST(HistoryWindow, ALongHistoryScrollsWithTheChosenVisit) {
  struct Case {
    std::string name;
    std::vector<std::uint16_t> keys;
    int firstDay;   // the day of the visit on the list's first row (visit d on day d, newest first)
    int chosenRow;  // the screen row of the chosen visit
  };
  // The list has 18 rows, 5 to 22, for 30 visits. End puts day 1 on row 22 and so day 18 on row 5.
  // PgUp from there moves 18 visits, to day 19, and the list shifts by just one to show it on row
  // 5; PgDn from the top mirrors this with day 12 on row 22.
  const std::vector<Case> cases = {
      {"at the top", {}, 30, 5},
      {"down to the last row", std::vector<std::uint16_t>(17, key::kDown), 30, 22},
      {"one more moves the list by one", std::vector<std::uint16_t>(18, key::kDown), 29, 22},
      {"End", {key::kEnd}, 18, 22},
      {"End then Up stays", {key::kEnd, key::kUp}, 18, 21},
      {"End then PgUp", {key::kEnd, key::kPgUp}, 19, 5},
      {"PgDn", {key::kPgDn}, 29, 22},
      {"End then Home", {key::kEnd, key::kHome}, 30, 5},
      {"Up at the top stays", {key::kUp}, 30, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportsHarness h;
    for (const std::uint16_t k : c.keys) h.terminal.Key(k);
    h.Then([&] {
      char first[16];
      std::snprintf(first, sizeof first, "%2d/01/2004", c.firstDay);
      // The date starts at column 4, after the frame and the place of the mark, and takes ten
      // characters with the day padded to two.
      EXPECT_EQ(h.Row(5).substr(4, 10), first);
      const std::uint8_t chosen = h.terminal.Attribute(10, c.chosenRow);
      // Comparing with the other 17 rows shows that the highlight is on the expected row and that
      // no second row has it.
      for (int row = 5; row <= 22; ++row) {
        if (row != c.chosenRow) {
          EXPECT_NE(h.terminal.Attribute(10, row), chosen) << row;
        }
      }
    });
    h.terminal.Key(key::kEsc);
    // Does the work of RunHistory by hand, because that helper fills the store with the three
    // sample visits and this test needs thirty.
    MainApplication& app = h.Start();
    FileGarcia(h);
    std::vector<Visit> visits;
    for (int day = 1; day <= 30; ++day) {
      Visit visit;
      // Name and stamp must match the dossier filed above, or the list would be empty. The other
      // fields can keep their defaults, as the checks look at dates and colours.
      visit.patient = kGarcia;
      visit.when = Day(day, 1, 9, 0);
      visits.push_back(visit);
    }
    VisitHistory history;
    history.store = std::make_unique<ListedVisits>(visits);
    app.SetHelpContext(hc::kNamePageTyped);
    EXPECT_EQ(OpenHistory(h.Results(), *app.GetDesktop(), &history, kGarcia.name), cmd::kNone);
    EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  }
}

TEST(HistoryWindow, AClickChoosesAVisitAndADoubleClickOpensIt) {
  ReportsHarness h;
  const auto click = [](MouseAction action, int row) { return ScriptStep::Mouse(action, {20, row}); };
  // The click on row 7 comes first so that the next two have something to spoil: if the heading or
  // an empty row took the choice, row 7 would lose its highlight.
  h.terminal.Add({click(MouseAction::kClick, 7), click(MouseAction::kClick, 4), click(MouseAction::kClick, 12)});
  h.Then([&] {
    // The third visit chosen; the heading and the empty rows below the list choose nothing.
    EXPECT_NE(h.terminal.Attribute(20, 7), h.terminal.Attribute(20, 5));
    EXPECT_FALSE(h.Shows("-=- Visita del"));
  });
  // Row 6 is the second newest visit. The double click follows a plain click on the same row, as a
  // real mouse sends it.
  h.terminal.Add({click(MouseAction::kClick, 6), click(MouseAction::kDoubleClick, 6)});
  h.Then([&] { EXPECT_TRUE(h.Shows("-=- Visita del 2/02/2004 10:30 -=-")); });
  h.terminal.Key(key::kEsc).Key(key::kEsc);
  EXPECT_EQ(RunHistory(h), cmd::kNone);
}

TEST(HistoryWindow, HInTheProbableRemediesOpensTheHistoryOfTheCurrentName) {
  ReportsHarness h;
  // The script starts in the case summary, where Enter opens the probable remedies; H is then
  // pressed in that window.
  h.terminal.Key(key::kEnter).Keys("H");
  h.Then([&] {
    EXPECT_TRUE(h.Shows("-=- Historia del paciente -=-"));
    EXPECT_TRUE(h.Shows(" Paciente : GARCIA   3 visitas"));
  });
  h.terminal.Key(key::kEsc);
  h.Then([&] {
    EXPECT_TRUE(h.Shows("-=- Remedios probables -=-"));
    // The context must be that of the remedies again, not the one the history set while it was
    // open.
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedies);
  });
  h.terminal.Keys("h");
  h.Then([&] { EXPECT_TRUE(h.Shows("-=- Historia del paciente -=-")); });
  // Pressed with three windows open, one over the other: the quit has to travel from the history
  // through the remedies and the summary to be the result checked below.
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  FileGarcia(h);
  // Here the history comes from the session, not from an argument as in RunHistory, and the name
  // to look up is the one in the session's profile. Both must be set before the summary opens.
  h.GetSession().history.store = std::make_unique<ListedVisits>(ThreeVisits(h.GetSession().questionnaire));
  h.GetSession().profile.name = kGarcia.name;
  h.Grade(testing::kDozen);
  app.SetHelpContext(hc::kSymptomPage);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kQuit);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

}  // namespace
}  // namespace vermol
