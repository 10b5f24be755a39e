// The status line of every help context: the keys shown, the hidden bindings and the hint.
#include <gtest/gtest.h>

#include <string>

#include "platform/event.h"
#include "shell/commands.h"
#include "shell/status_rows.h"

namespace vermol {
namespace {

struct LineCase {
  std::uint16_t context;
  std::string expected;  // trailing blanks left out
};

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class StatusLineTextTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(StatusLineTextTest, KeysThenHint) {
  const std::string line = StatusLineText(GetParam().context, 80);
  EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(Trimmed(line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryContext, StatusLineTextTest,
    ::testing::Values(
        LineCase{0, ""},
        LineCase{1001, " Alt-X Abandonar"},
        LineCase{1002, "\xB3 Carga de los ficheros e inicializacion : Paciencia !"},
        LineCase{1003, " Alt-X Abandonar \xB3  F1 Principio \xB3"},
        LineCase{1010, ""},
        LineCase{2001, " Alt-X Abandonar \xB3  Esc Retorno \xB3  F2 MMH \xB3  F3 Dossier \xB3 Nombre del paciente"},
        LineCase{2002, " Alt-X Abandonar \xB3  Esc Retorno \xB3  F2 MMH \xB3  F3 Dossier \xB3 Nombre del patiente \xB3"},  // the hint is cut at the edge
        LineCase{2201, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 Elegir \xB3 \x11\xD9 E"},
        LineCase{2202, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 Elegir \xB3 \x11\xD9 E"},
        LineCase{2203, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 Elegir \xB3 ? Re"},
        LineCase{2204, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z Indice \xB3 \x18\x19 elegir \xB3 \x11\xD9 E"},
        LineCase{2205, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno"},
        LineCase{2206, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  \x11\xD9 Remedios"},
        LineCase{2207, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3"},
        LineCase{2208, "\xB3 C\x85lculo en curso: comparaciones paciente/remedios."},
        LineCase{2209, "\xB3 Espera para impresion."},
        LineCase{2210, "\xB3 Impresion en curso"},
        LineCase{3001, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 A..Z, Indice \x18\x19 Elegir \xB3 \x11\xD9 En"},
        LineCase{4001, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno"},
        LineCase{4002, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3 Maj-Del Suprimir \xB3 A..Z, \x18\x19 El"},
        LineCase{4003, "\xB3 Puesta al dia del fichero \"Dossiers.VRM\"."},
        LineCase{4012, " Alt-X Abandonar \xB3  F1 Principio \xB3  Esc Retorno \xB3  A..Z, Indice \x18\x19 Choisir \xB3 \x11\xD9" "E"},
        LineCase{4101, " Esc NO  \xB3 Nombre del paciente"},
        LineCase{4102, " Esc NO  \xB3 Nombre del paciente \xB3 \x11\xD9 Envio"},
        LineCase{4103, " Esc NO  \xB3  \x11\xD9 SI"},
        LineCase{5000, ""}));

struct BindingCase {
  std::uint16_t context;
  std::uint16_t keyCode;
  int command;  // -1: not bound
};

class StatusCommandTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(StatusCommandTest, KeyBecomesCommandOnlyThroughTheRow) {
  const auto command = StatusCommand(GetParam().context, GetParam().keyCode);
  if (GetParam().command < 0) {
    EXPECT_FALSE(command.has_value());
  } else {
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, GetParam().command);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, StatusCommandTest,
    ::testing::Values(BindingCase{1001, key::kAltX, cmd::kQuit}, BindingCase{1001, key::kF1, -1},
                      BindingCase{1002, key::kAltX, -1}, BindingCase{1003, key::kF1, cmd::kStart},
                      BindingCase{1003, key::kEsc, -1}, BindingCase{2001, key::kEnter, cmd::kOk},
                      BindingCase{2002, key::kF2, cmd::kRemedyList}, BindingCase{2002, key::kF3, cmd::kDossierList},
                      BindingCase{2203, key::kPgUp, cmd::kPrevPage}, BindingCase{2205, key::kDown, cmd::kNextLine},
                      BindingCase{2206, key::kEnter, cmd::kOk}, BindingCase{2207, key::kEnter, -1},
                      BindingCase{3001, key::kUp, cmd::kPrevLine}, BindingCase{4003, key::kEsc, -1},
                      BindingCase{4002, key::kShiftDel, cmd::kDelete}, BindingCase{4012, key::kPgDn, cmd::kNextPage},
                      BindingCase{4103, key::kEnter, cmd::kOk}, BindingCase{4101, key::kAltX, -1},
                      BindingCase{2208, key::kAltX, -1}));

TEST(StatusLineText, KeysThatWouldReachTheEdgeAreLeftOut) {
  // " Alt-X Abandonar " takes 17 columns: it needs a width of 18 to be shown.
  EXPECT_EQ(Trimmed(StatusLineText(1001, 17)), "");
  EXPECT_EQ(Trimmed(StatusLineText(1001, 18)), " Alt-X Abandonar");
  EXPECT_EQ(StatusLineText(2201, 40).size(), 40u);
  EXPECT_EQ(StatusLineText(2201, 0), "");
}

}  // namespace
}  // namespace vermol
