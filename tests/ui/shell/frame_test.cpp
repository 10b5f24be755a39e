// The frame after start-up, driven through the headless terminal: header, clock, about text,
// status line of every help context, palettes, the event slot and the idle save.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "screen_kit/commands.h"
#include "platform/terminal/pc_keyboard.h"
#include "screen_picture.h"
#include "shell/about_text.h"
#include "shell_harness.h"

namespace vermol {
namespace {

using testing::Harness;
using testing::Monday5January2004;

// The terminal plays a script: steps are queued before Start() and taken as the program awaits
// input. The picture is compared inside such a step, while the main screen stands, because after
// Run() the program has already left it.
TEST(Frame, MainScreenAfterStartUp) {
  Harness h;
  // Expectations inside a step that is not reached would pass unnoticed; this flag, checked at the
  // end, proves that the step ran.
  bool looked = false;
  h.terminal.Add(ScriptStep::Run([&] {
    looked = true;
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"(
Systema experto "Vermol" 2.7 (10.2004)                 Lunes  5 Enero 2004  9:07
EL NOMBRE DEL PROGRAMA.
   - "Vermol" es un nombre inventado para esta herramienta: no designa a ninguna
     persona, lugar ni marca.
   - Recuerda la palabra latina "verum", lo verdadero: la búsqueda del remedio
     que corresponde de verdad al estado entero del paciente.
   - Su final evoca la "mol", unidad de la materia, porque el programa toma cada
     remedio como un todo y compara totalidades, no síntomas aislados.
   - Así, el nombre resume el método: lo verdadero buscado en la totalidad.

EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.
   - El objetivo del programa es facilitar la tarea a los que quieren practicar
     la homeopatia desde el enfoque UNICISTA, es decir tener en cuenta el ESTADO
     ENTERO del paciente para encontrarle un remedio (a ser posible) único.
   - En efecto, este enfoque, que es el más satisfactorio para el espíritu, es
     también el màs exigente y el más difícil sin herramienta.
   - Pero la herramienta puede beneficiar también a otros puntos de vista.

ESTATUTO DEL PRODUCTO.
   - El programa es una herramienta gratuita; sus autores guardan sus derechos.
   - Se permite dar copias gratuitas a colegas y amigos para difundir la terapia
     homeopática.
   - Los datos incluidos (cuestionario, materia médica, matriz de factores) son
     sólo de demostración: no son conocimiento clínico.
 Alt-X Abandonar │  F1 Principio │
)"));
  }));
  // Queued last, this key ends Run(), which returns the command that closed the program.
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  EXPECT_EQ(app.StartAction(), StartupAction::kWait);
  EXPECT_EQ(app.HelpContext(), hc::kMainScreen);
  EXPECT_EQ(app.Run(), cmd::kQuit);
  EXPECT_TRUE(looked);
}

// The loading steps may take a while: the terminal shows the about text and the loading hint
// while they run, not only once the first key is awaited.
TEST(Frame, LoadingHintAndAboutTextOnTheTerminalWhileLoading) {
  Harness h;
  std::vector<std::string> seen;
  // The replaced loader serves as a probe: it runs in the middle of Start() and copies the rows
  // standing on the terminal at that moment. Row 24 is the status line, row 1 the first line under
  // the header.
  h.loaders.passageMatrix = [&](Session&, const ReportMissing&) {
    seen.push_back(h.Trimmed(24));
    seen.push_back(h.Trimmed(1));
  };
  // Start() alone runs the loaders, so this test needs neither a script nor Run().
  h.Start();
  // Guards the indexing below and also shows that the loader ran exactly once.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "\xB3 Carga de los ficheros e inicializacion : Paciencia !");
  EXPECT_EQ(seen[1], std::string(kAboutText[0]));
}

// The dossier file's start-up save flushes a new file to the disk: the main screen, ready for a
// key, is on the terminal before it begins, and no key is read before it ends.
TEST(Frame, MainScreenOnTheTerminalBeforeTheDossierFileLoads) {
  Harness h;
  std::string statusWhileLoading, headerWhileLoading;
  h.loaders.dossierFile = [&](Session&, MessageSink&) {
    statusWhileLoading = h.Trimmed(24);
    headerWhileLoading = h.Trimmed(0);
    // The two steps are the probe and Alt-X queued below. Both must still be waiting here; a lower
    // count would mean that input was taken during the loading.
    EXPECT_EQ(h.terminal.StepsLeft(), 2u) << "a key was read before the dossier file was loaded";
  };
  std::string statusAtFirstKey, headerAtFirstKey;
  h.terminal.Add(ScriptStep::Run([&] {
    statusAtFirstKey = h.Trimmed(24);
    headerAtFirstKey = h.Trimmed(0);
  }));
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  EXPECT_EQ(app.Run(), cmd::kQuit);
  // The loading hint has no "F1 Principio", so finding it tells the main screen's row from the
  // loading one. It also fails if the loader did not run, since the string would then be empty.
  EXPECT_NE(statusWhileLoading.find("F1 Principio"), std::string::npos) << statusWhileLoading;
  // The rows seen during the load must equal those at the first key: the user sees the finished
  // screen early, not an intermediate one.
  EXPECT_EQ(statusWhileLoading, statusAtFirstKey);
  EXPECT_EQ(headerWhileLoading, headerAtFirstKey);
}

// The bytes are PC text attributes, background in the high half and foreground in the low: 0x1F is
// white on blue, 0x70 black on light grey, 0x07 light grey on black.
struct LookCase {
  int parameterCount;
  std::uint8_t header;  // application entry 2
  std::uint8_t about;   // entry 8 (blue window text)
  std::uint8_t status;  // entry 2
};

class FrameLookTest : public ::testing::TestWithParam<LookCase> {};

// Samples both ends of the header row, the first and last rows of the about text, and the status
// row. Attribute() takes the column first, then the row.
TEST_P(FrameLookTest, AnyParameterSelectsMonochrome) {
  Harness h;
  h.parameterCount = GetParam().parameterCount;
  h.terminal.Add(ScriptStep::Run([&] {
    EXPECT_EQ(h.terminal.Attribute(0, 0), GetParam().header);
    EXPECT_EQ(h.terminal.Attribute(79, 0), GetParam().header);
    EXPECT_EQ(h.terminal.Attribute(5, 1), GetParam().about);
    EXPECT_EQ(h.terminal.Attribute(79, 23), GetParam().about);
    EXPECT_EQ(h.terminal.Attribute(2, 24), GetParam().status);
  }));
  h.terminal.Key(key::kAltX);
  h.Start().Run();
}

// Counts 1 and 3 expect the same bytes: what matters is whether there is a parameter at all, not
// how many.
INSTANTIATE_TEST_SUITE_P(Looks, FrameLookTest,
                         ::testing::Values(LookCase{0, 0x20, 0x1F, 0x20}, LookCase{1, 0x70, 0x07, 0x70},
                                           LookCase{3, 0x70, 0x07, 0x70}));

// The program's name is not counted and an empty argument adds nothing, so {"vermol", "mono", ""}
// gives 1. Blanks and tabs both separate words, so " a  b\tc " gives 3 from one argument.
TEST(Frame, ParametersAreCountedAsWords) {
  const char* none[] = {"vermol"};
  const char* two[] = {"vermol", "mono", ""};
  const char* spaced[] = {"vermol", " a  b\tc "};
  EXPECT_EQ(CountParameters(1, none), 0);
  EXPECT_EQ(CountParameters(3, two), 1);
  EXPECT_EQ(CountParameters(2, spaced), 3);
}

TEST(Frame, ColonBlinksAndMinuteFollowsTheClock) {
  Harness h;
  std::vector<std::string> clocks;
  // Each pass samples the clock and then lets one second go by, so the three samples fall one
  // second apart and catch the colon shown, blank and shown again.
  for (int i = 0; i < 3; ++i) {
    h.terminal.Add(ScriptStep::Run([&] { clocks.push_back(h.Row(0).substr(44)); }));
    h.terminal.Add(ScriptStep::Timeout(1));
  }
  // With the three seconds of the loop this makes 60, so the last sample comes exactly a minute
  // after the first. That is an even number of seconds, so the colon is shown again and the minute
  // alone differs.
  h.terminal.Add(ScriptStep::Timeout(57));  // 9:08:01
  h.terminal.Add(ScriptStep::Run([&] { clocks.push_back(h.Row(0).substr(44)); }));
  h.terminal.Key(key::kAltX);
  h.Start().Run();
  // The clock part starts at column 44 and fills the row: 11 blanks, 19 characters of date and 6
  // of time make 36, and 44 + 36 = 80.
  const std::string date = std::string(11, ' ') + "Lunes  5 Enero 2004";
  EXPECT_EQ(clocks, (std::vector<std::string>{date + "  9:07", date + "  9 07", date + "  9:07", date + "  9:08"}));
}

struct StatusCase {
  std::uint16_t context;
  // Written in the screen's own bytes, one for each column, not in UTF-8: \xB3 is the vertical bar
  // between the entries.
  std::string expected;  // trailing blanks left out
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << "context " << c.context; }

class StatusRowTest : public ::testing::TestWithParam<StatusCase> {};

// Run() is not called here, so the test makes the idle pass and the repaint itself, in that order,
// after changing the context and before reading row 24.
TEST_P(StatusRowTest, KeysThenHintCutAtTheEdge) {
  Harness h;
  MainApplication& app = h.Start();
  app.SetHelpContext(HelpContextId{GetParam().context});
  app.Idle();
  app.Repaint();
  EXPECT_EQ(h.Trimmed(24), GetParam().expected);
}

// The row holds 80 columns and the hint is cut there: the text of 2201 reaches column 80 at the
// "E" that follows the Enter sign. Contexts 0, 1010 and 5000 expect a blank row. A context may
// appear once in the table, since its number makes the test's name and gtest wants names to be
// unique. In 4012 the literal is split before "E" because a hex escape would swallow that letter
// as another digit.
INSTANTIATE_TEST_SUITE_P(
    EveryContext, StatusRowTest,
    ::testing::Values(
        StatusCase{0, ""},
        StatusCase{1001, " Alt-X Abandonar"},
        StatusCase{1002, "\xB3 Carga de los ficheros e inicializacion : Paciencia !"},
        StatusCase{1003, " Alt-X Abandonar \xB3  F1 Principio \xB3"},
        StatusCase{1010, ""},
        StatusCase{2001, " Alt-X Abandonar \xB3  F2 MMH \xB3  F3 Dossier \xB3  F4 Historia \xB3 Nombre del paciente"},
        StatusCase{2002, " Alt-X Abandonar \xB3  F2 MMH \xB3  F3 Dossier \xB3  F4 Historia \xB3 Nombre del patiente \xB3"},
        StatusCase{2201, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 Elegir \xB3 \x11\xD9 E"},
        StatusCase{2202, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 Elegir \xB3 \x11\xD9 E"},
        StatusCase{2203, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 Elegir \xB3 ? Re"},
        StatusCase{2204, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 elegir \xB3 \x11\xD9 E"},
        StatusCase{2205, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno"},
        StatusCase{2206, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  \x11\xD9 Remedios"},
        StatusCase{2207, " Alt-X Abandonar \xB3  F9 Imprimir \xB3  ? Preguntas \xB3  R Repertorio \xB3  P Probab."},
        StatusCase{2208, "\xB3 C\x85lculo en curso: comparaciones paciente/remedios."},
        StatusCase{2209, "\xB3 Espera para impresion."},
        StatusCase{2210, "\xB3 Impresion en curso"},
        StatusCase{2211, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  F9 Imprimir \xB3 \x18\x19 Desplazar"},
        StatusCase{2212, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  \x11\xD9 Ir al sintoma \xB3 \x18\x19 Elegir"},
        StatusCase{2216, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  F9 Imprimir \xB3 \x18\x19\x1B\x1A Desplazar"},
        StatusCase{2213, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno"},
        StatusCase{2230, " Alt-X Abandonar \xB3  Esc Retorno \xB3  F9 Imprimir \xB3  C Comparar \xB3 Espacio Marcar"},
        StatusCase{2231, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  F9 Imprimir \xB3 \x18\x19 Desplazar"},
        StatusCase{2232, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  F9 Imprimir \xB3 \x18\x19 Desplazar"},
        StatusCase{3001, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z, Indice \x18\x19 Elegir \xB3 \x11\xD9 En"},
        StatusCase{4001, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno"},
        StatusCase{4002, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 Maj-Del Suprimir \xB3 A..Z, \x18\x19 El"},
        StatusCase{4003, "\xB3 Puesta al dia del fichero \"Dossiers.VRM\"."},
        StatusCase{4012, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  A..Z, Indice \x18\x19 Choisir \xB3 \x11\xD9" "E"},
        StatusCase{4101, " Esc NO  \xB3 Nombre del paciente"},
        StatusCase{4102, " Esc NO  \xB3 Nombre del paciente \xB3 \x11\xD9 Envio"},
        StatusCase{4103, " Esc NO  \xB3  \x11\xD9 SI"},
        StatusCase{5000, ""}),
    [](const auto& info) { return "Context" + std::to_string(info.param.context); });

struct BindingCase {
  std::uint16_t context;
  std::uint16_t keyCode;
  // Distinguishes a key without a binding from a key bound to some command, whatever that
  // command's number.
  std::optional<CommandId> command;  // none: the key stays a key
};

// std::hex stays set on the stream, so std::dec is put back before the command's number; otherwise
// it would come out in hexadecimal.
void PrintTo(const BindingCase& c, std::ostream* out) {
  *out << "context " << c.context << ", key 0x" << std::hex << std::uppercase << c.keyCode << std::dec << ": ";
  if (!c.command) {
    *out << "stays a key";
  } else {
    *out << "command " << static_cast<int>(*c.command);
  }
}

class StatusBindingTest : public ::testing::TestWithParam<BindingCase> {};

// Tries the status line by itself, without a harness or an application. TranslateKey rewrites the
// event in place, so both its answer and the event are checked.
TEST_P(StatusBindingTest, KeyBecomesCommandOnlyThroughTheRow) {
  // The end coordinates are exclusive: this covers columns 0 to 79 of row 24, the last row of an
  // 80 by 25 screen.
  ContextStatusLine line(Rect(0, 24, 80, 25));
  line.SetContext(HelpContextId{GetParam().context});
  Event event = Event::Key(GetParam().keyCode);
  const bool translated = line.TranslateKey(event);
  if (!GetParam().command) {
    // An unbound key must keep its kind, so that it can still be handled as a key afterwards.
    EXPECT_FALSE(translated);
    EXPECT_EQ(event.kind, kEvKeyDown);
  } else {
    EXPECT_TRUE(translated);
    EXPECT_EQ(event.kind, kEvCommand);
    EXPECT_EQ(event.command, *GetParam().command);
  }
}

// The same key is tried where it is bound and where it is not: Enter gives kOk in 2206 but stays a
// key in 2207, and F9 the other way round. A binding needs no visible label: the row of 2001 shows
// no Enter, yet Enter gives kOk there.
INSTANTIATE_TEST_SUITE_P(
    Bindings, StatusBindingTest,
    ::testing::Values(BindingCase{1001, key::kAltX, cmd::kQuit}, BindingCase{1001, key::kF1, std::nullopt},
                      BindingCase{1002, key::kAltX, std::nullopt}, BindingCase{1003, key::kF1, cmd::kStart},
                      BindingCase{1003, key::kEsc, std::nullopt}, BindingCase{2001, key::kEnter, cmd::kOk},
                      BindingCase{2002, key::kF2, cmd::kRemedyList}, BindingCase{2002, key::kF3, cmd::kDossierList},
                      BindingCase{2203, key::kPgUp, cmd::kPrevPage}, BindingCase{2205, key::kDown, cmd::kNextLine},
                      BindingCase{2206, key::kEnter, cmd::kOk}, BindingCase{2207, key::kEnter, std::nullopt},
                      BindingCase{2207, key::kF9, cmd::kPrint}, BindingCase{2206, key::kF9, std::nullopt},
                      BindingCase{3001, key::kUp, cmd::kPrevLine}, BindingCase{4003, key::kEsc, std::nullopt},
                      BindingCase{4002, key::kShiftDel, cmd::kDelete}, BindingCase{4012, key::kPgDn, cmd::kNextPage},
                      BindingCase{4103, key::kEnter, cmd::kOk}, BindingCase{4101, key::kAltX, std::nullopt},
                      BindingCase{2208, key::kAltX, std::nullopt}, BindingCase{2207, KeyCodeOfChar('?'), cmd::kQuestions},
                      BindingCase{2206, KeyCodeOfChar('?'), std::nullopt}, BindingCase{2211, key::kPgDn, cmd::kNextPage},
                      BindingCase{2211, key::kF9, cmd::kPrint}, BindingCase{2212, key::kEnter, cmd::kOk},
                      BindingCase{2212, key::kDown, cmd::kNextLine}, BindingCase{2212, key::kPgDn, std::nullopt},
                      // F1 and Esc keep their keys where their labels give way to the grid's and the
                      // probabilities'; both cases of R and of P open them.
                      BindingCase{2207, key::kF1, cmd::kStart}, BindingCase{2207, key::kEsc, cmd::kCancel},
                      BindingCase{2207, KeyCodeOfChar('R'), cmd::kRepertorisation},
                      BindingCase{2207, KeyCodeOfChar('r'), cmd::kRepertorisation},
                      BindingCase{2207, KeyCodeOfChar('P'), cmd::kProbabilities},
                      BindingCase{2207, KeyCodeOfChar('p'), cmd::kProbabilities},
                      BindingCase{2206, KeyCodeOfChar('P'), std::nullopt}, BindingCase{2213, key::kEsc, cmd::kCancel},
                      BindingCase{2216, key::kPgDn, cmd::kNextPage}, BindingCase{2216, key::kF9, cmd::kPrint},
                      BindingCase{2216, key::kF1, cmd::kStart}),
    [](const auto& info) {
      // Context and key code together must be unique in the table. Numbers are used because gtest
      // does not accept signs such as '?' in a test's name.
      return "Context" + std::to_string(info.param.context) + "Key" + std::to_string(info.param.keyCode);
    });

// The name has 20 letters but the header shows 18: the 26 characters of "S.E.Vermol.   Perfil de :
// " plus 18 reach column 44, where the clock's part begins.
TEST(Frame, HeaderShowsThePatientAbove2000) {
  Harness h;
  MainApplication& app = h.Start();
  app.GetSession().profile.name = MakeName("ABCDEFGHIJKLMNOPQRST");
  app.RefreshHeader(hc::kSymptomPage);
  app.Repaint();
  EXPECT_EQ(h.Row(0).substr(0, 44), "S.E.Vermol.   Perfil de : ABCDEFGHIJKLMNOPQR");
  // Back on the main screen the title must replace the patient's text completely, with no letter
  // of the name left behind in its 38 columns.
  app.RefreshHeader(hc::kMainScreen);
  app.Repaint();
  EXPECT_EQ(h.Trimmed(0).substr(0, 38), "Systema experto \"Vermol\" 2.7 (10.2004)");
}

// PutEvent keeps one event, not a queue: command 200 is lost when 201 is put.
TEST(Frame, SecondPutEventReplacesTheFirst) {
  Harness h;
  MainApplication& app = h.Start();
  app.PutEvent(Event::Command(CommandId{200}));
  app.PutEvent(Event::Command(CommandId{201}));
  // The terminal has a key ready as well, which shows the order: the event that was put comes out
  // first, and the next GetEvent goes on to the terminal.
  h.terminal.Key(0x2C7A);  // 'z'
  Event event;
  app.GetEvent(event);
  EXPECT_EQ(event.kind, kEvCommand);
  EXPECT_EQ(event.command, CommandId{201});
  // This second read also shows that the slot was emptied by the first; otherwise 201 would come
  // again instead of the key.
  app.GetEvent(event);
  EXPECT_EQ(event.kind, kEvKeyDown);
  EXPECT_EQ(event.keyCode, 0x2C7A);
}

// A key that was put is translated as a typed one is: on the main screen Alt-X comes out of
// GetEvent as kQuit, not as a key.
TEST(Frame, PutKeyPassesThroughTheStatusLine) {
  Harness h;
  MainApplication& app = h.Start();
  app.PutEvent(Event::Key(key::kAltX));
  Event event;
  app.GetEvent(event);
  EXPECT_EQ(event.kind, kEvCommand);
  EXPECT_EQ(event.command, cmd::kQuit);
}

TEST(Frame, AltDigitsChangeNothing) {
  Harness h;
  std::vector<std::string> before;
  // The whole screen is kept, clock included. The script has no Timeout between the two looks, so
  // the blinking colon is given no time to change and spoil the comparison.
  h.terminal.Add(ScriptStep::Run([&] { before = h.terminal.Lines(); }));
  for (int n = 1; n <= 9; ++n) h.terminal.Key(key::AltDigit(n));
  h.terminal.Add(ScriptStep::Run([&] { EXPECT_EQ(h.terminal.Lines(), before); }));
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(h.Start().Run(), cmd::kQuit);
}

TEST(Frame, StartCommandOpensTheEditorOnlyOnTheMainScreen) {
  Harness h;
  // A pending patient makes Start() choose kOpenEditor, so the editor is opened once without any
  // key.
  h.loaders.pendingPatient = [](Session&) { return true; };
  int opened = 0;
  // Runs before F1 is read, so a count of 1 here can come only from the pending patient.
  h.terminal.Add(ScriptStep::Run([&] { EXPECT_EQ(opened, 1); }));
  h.terminal.Key(key::kF1);
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  EXPECT_EQ(app.StartAction(), StartupAction::kOpenEditor);
  // Set after Start() and still in time for the pending patient, because the opening itself
  // happens in Run().
  app.openProfileEditor = [&] {
    ++opened;
    EXPECT_EQ(app.HelpContext(), hc::kMainScreen);
  };
  app.Run();
  EXPECT_EQ(opened, 2);  // the pending patient, then F1

  // The counterpart: with the symptom page as context, the same start command is handed straight
  // to HandleEvent and must not open the editor.
  Harness other;
  MainApplication& elsewhere = other.Start();
  int openedElsewhere = 0;
  elsewhere.openProfileEditor = [&] { ++openedElsewhere; };
  elsewhere.SetHelpContext(hc::kSymptomPage);
  Event start = Event::Command(cmd::kStart);
  elsewhere.HandleEvent(start);
  EXPECT_EQ(openedElsewhere, 0);
}

// What the user cannot see must not act: a key would open a window or delete a dossier blind.
TEST(Frame, WhileTheTerminalIsTooSmallOnlyAltXActs) {
  Harness h;
  int opened = 0;
  // At 60 by 20 the keys that follow must be swallowed, not kept for later: the F1 read here would
  // otherwise raise the count once the size is restored.
  h.terminal.Add(ScriptStep::ResizeTo({60, 20}));
  h.terminal.Key(key::kF1).Key(key::kEnter).Key(key::kEsc);
  h.terminal.Add(ScriptStep::Run([&] { EXPECT_EQ(opened, 0); }));
  h.terminal.Add(ScriptStep::ResizeTo({80, 25}));
  h.terminal.Key(key::kF1);
  // One row short of 25 is already too small, so this F1 is ignored too while Alt-X still ends the
  // program. Of the three F1 keys only the one at 80 by 25 counts, hence the 1 at the end.
  h.terminal.Add(ScriptStep::ResizeTo({80, 24}));
  h.terminal.Key(key::kF1).Key(key::kAltX);
  MainApplication& app = h.Start();
  app.openProfileEditor = [&] { ++opened; };
  EXPECT_EQ(app.Run(), cmd::kQuit);
  EXPECT_EQ(opened, 1);
}

// A request to terminate leaves Run() as an exception, not as a returned command. The patient must
// have been saved by then, and exactly once.
TEST(Frame, TerminateSavesThenLeaves) {
  Harness h;
  int saves = 0;
  h.terminal.Add(ScriptStep::Terminate());
  MainApplication& app = h.Start();
  app.GetSession().saveCurrentPatient = [&] { ++saves; };
  EXPECT_THROW(app.Run(), TerminationRequested);
  EXPECT_EQ(saves, 1);
}

struct SaveCase {
  const char* name;
  // The clock is set to this before the start, so it is also the time of the first key.
  DateTime lastKey;
  int secondKeyAfter;   // seconds after the first key; -1 none
  // Has to reach past the expected save, one Timeout step for each second, or no save is recorded
  // at all.
  int runSeconds;
  int expectedHour;     // of the first save
  int expectedMinute;
};

class IdleSaveTest : public ::testing::TestWithParam<SaveCase> {};

// Plays the wait second by second so that the clock passes through every minute, and notes the
// time of each save. Later saves may follow; the expected time is that of the first.
TEST_P(IdleSaveTest, SavesAfterTwoClockMinutesWithoutInput) {
  const SaveCase& c = GetParam();
  Harness h;
  h.clock.Set(c.lastKey);
  std::vector<DateTime> saves;
  h.terminal.Key(0x2C7A);
  for (int s = 1; s <= c.runSeconds; ++s) {
    h.terminal.Add(ScriptStep::Timeout(1));
    // Pressed after the timeout of that second, so a value of 31 from 10:15:59 puts the key at
    // 10:16:30.
    if (s == c.secondKeyAfter) h.terminal.Key(0x2C7A);
  }
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  app.GetSession().saveCurrentPatient = [&] { saves.push_back(h.clock.Now()); };
  app.Run();
  // Stops the test here when nothing was saved, before saves[0] is read.
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves[0].hour, c.expectedHour);
  EXPECT_EQ(saves[0].minute, c.expectedMinute);
}

// Clock minutes are compared, not elapsed seconds. A key at 10:15:59 belongs to minute 15, so the
// save comes in minute 17, which begins only 61 seconds later. A second key at 10:16:30 moves it
// to minute 18. In the last row the change of hour is enough: the key is at 10:59:30 and the save
// is expected at 11:00, before the run ends at 11:00:30.
INSTANTIATE_TEST_SUITE_P(
    Timing, IdleSaveTest,
    ::testing::Values(SaveCase{"LastKey101559", Monday5January2004(10, 15, 59), -1, 150, 10, 17},
                      SaveCase{"KeyAt1016", Monday5January2004(10, 15, 59), 31, 200, 10, 18},
                      SaveCase{"HourChange", Monday5January2004(10, 59, 30), -1, 60, 11, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vermol

namespace vermol {
namespace {

struct FailedStartCase {
  const char* name;
  std::int64_t kilobytes;
  bool passageMissing;
  std::vector<std::string> boxLines;  // the centred lines, as they stand in the box
};

class FailedStartTest : public ::testing::TestWithParam<FailedStartCase> {};

// Start() itself shows the message box and waits on it, so the probe and the Esc are used up
// before it returns. The quit command is then already waiting for Run().
TEST_P(FailedStartTest, MessageThenTheProgramEnds) {
  const FailedStartCase& c = GetParam();
  testing::Harness h;
  h.memory = FixedMemoryInfo(c.kilobytes);
  if (c.passageMissing) {
    // The loader only reports the name; composing and showing the message is left to the start-up
    // sequence that called it.
    h.loaders.passageMatrix = [](Session&, const ReportMissing& report) { report("Passage7.Dta"); };
  }
  bool looked = false;
  h.terminal.Add(ScriptStep::Run([&] {
    looked = true;
    EXPECT_NE(h.Row(8).find("Erreur"), std::string::npos);
    for (std::size_t i = 0; i < c.boxLines.size(); ++i) {
      // A line of 14 characters such as "Passage7.Dta" with its quotes starts at 15 + 37 / 2 = 33;
      // the odd blank goes to the right. A line must not exceed 51 characters, because the
      // subtraction is unsigned and would wrap.
      const std::string& line = c.boxLines[i];
      // Centred in the 51 columns of the text that start at screen column 15.
      EXPECT_EQ(h.Row(10 + static_cast<int>(i)).find(line), 15 + (51 - line.size()) / 2) << line;
    }
    // The box stands over the loading screen: the start has failed, so the status row has not gone
    // on to the main screen's keys.
    EXPECT_EQ(h.Trimmed(24), "\xB3 Carga de los ficheros e inicializacion : Paciencia !");
  }));
  // Closes the message box; without it the script would have nothing to answer the box with.
  h.terminal.Key(key::kEsc);
  MainApplication& app = h.Start();
  EXPECT_EQ(app.StartAction(), StartupAction::kQuit);
  EXPECT_EQ(app.Run(), cmd::kQuit);  // no key needed: the quit command was posted
  EXPECT_TRUE(looked);
  // The script was used up to its last step, so Run() ended by the posted command and not by a
  // key.
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// 256 Ko is one below the smallest amount accepted, so the message gives the shortage as 1, padded
// to three columns. The second row has ample memory and fails on the file alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartTest,
    ::testing::Values(FailedStartCase{"Memory256", 256, false,
                                      {"La memoria disponible es insuficiente.", "Falta aproximadamente   1 Ko."}},
                      FailedStartCase{"PassageMissing", 4096, true,
                                      {"Falta en el repertorio corriente :", "\"Passage7.Dta\""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vermol
