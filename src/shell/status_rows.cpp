#include "shell/status_rows.h"

#include <array>

#include "dialogs/commands.h"
#include "platform/terminal/pc_keyboard.h"
#include "platform/views/event.h"

namespace vermol {

namespace {

StatusItem Item(const char* text, std::uint16_t keyCode, std::uint16_t command) {
  return StatusItem{text, keyCode, command};
}

}  // namespace

std::vector<StatusRow> ContextStatusRows() {
  const StatusItem quitLast = Item("Alt-X Abandonar", key::kAltX, cmd::kQuit);
  const StatusItem quit = Item("Alt-X Abandonar \xB3", key::kAltX, cmd::kQuit);
  const StatusItem start = Item("F1 Principio \xB3", key::kF1, cmd::kStart);
  const StatusItem backLast = Item("Esc Retorno", key::kEsc, cmd::kCancel);
  const StatusItem back = Item("Esc Retorno \xB3", key::kEsc, cmd::kCancel);
  const StatusItem enter = Item("", key::kEnter, cmd::kOk);
  const StatusItem down = Item("", key::kDown, cmd::kNextLine);
  const StatusItem up = Item("", key::kUp, cmd::kPrevLine);
  const StatusItem pgDn = Item("", key::kPgDn, cmd::kNextPage);
  const StatusItem pgUp = Item("", key::kPgUp, cmd::kPrevPage);
  const std::vector<StatusItem> walk{quit, start, backLast, enter, down, up, pgDn, pgUp};
  // The saving row (4003) comes before the list row that contains it.
  return {
      StatusRow{1001, 1001, {quitLast}},
      StatusRow{1003, 1003, {quit, start}},
      StatusRow{2001, 2002,
                {quit, back, Item("F2 MMH \xB3", key::kF2, cmd::kRemedyList),
                 Item("F3 Dossier", key::kF3, cmd::kDossierList), enter}},
      StatusRow{2201, 2205, walk},
      StatusRow{2206, 2206, {quit, start, back, Item("\x11\xD9 Remedios", key::kEnter, cmd::kOk)}},
      StatusRow{2207, 2207,
                {quit, start, back, Item("F9 Imprimir \xB3", key::kF9, cmd::kPrint),
                 Item("? Preguntas", KeyCodeOfChar('?'), cmd::kQuestions)}},
      StatusRow{2211, 2211, {quit, start, back, Item("F9 Imprimir", key::kF9, cmd::kPrint), down, up, pgDn, pgUp}},
      StatusRow{2212, 2212, {quit, start, back, Item("\x11\xD9 Ir al sintoma", key::kEnter, cmd::kOk), down, up}},
      StatusRow{3001, 3001, walk},
      StatusRow{4003, 4003, {}},
      StatusRow{4001, 4012,
                {quit, start, backLast, Item("", key::kShiftDel, cmd::kDelete), enter, down, up, pgDn, pgUp}},
      StatusRow{4101, 4103, {Item("Esc NO ", key::kEsc, cmd::kCancel), enter}},
  };
}

namespace {

struct HintEntry {
  std::uint16_t firstContext;
  std::uint16_t lastContext;
  std::string_view text;
};

constexpr std::array kHints{
    HintEntry{1002, 1002, "Carga de los ficheros e inicializacion : Paciencia !"},
    HintEntry{2001, 2001, "Nombre del paciente"},
    HintEntry{2002, 2002, "Nombre del patiente \xB3 \x11\xD9 Envio"},
    HintEntry{2201, 2202, "A..Z Indice \xB3 \x18\x19 Elegir \xB3 \x11\xD9 Envio"},
    HintEntry{2203, 2203, "A..Z Indice \xB3 \x18\x19 Elegir \xB3 ? Resultado"},
    HintEntry{2204, 2204, "A..Z Indice \xB3 \x18\x19 elegir \xB3 \x11\xD9 Envio"},
    HintEntry{2208, 2208, "C\x85lculo en curso: comparaciones paciente/remedios."},
    HintEntry{2209, 2209, "Espera para impresion."},
    HintEntry{2210, 2210, "Impresion en curso"},
    HintEntry{2211, 2211, "\x18\x19 Desplazar"},
    HintEntry{2212, 2212, "\x18\x19 Elegir"},
    HintEntry{3001, 3001, "A..Z, Indice \x18\x19 Elegir \xB3 \x11\xD9 Envio"},
    HintEntry{4002, 4002, "Maj-Del Suprimir \xB3 A..Z, \x18\x19 Elegir \xB3 \x11\xD9 Envio"},
    HintEntry{4003, 4003, "Puesta al dia del fichero \"Dossiers.VRM\"."},
    HintEntry{4012, 4012, " A..Z, Indice \x18\x19 Choisir \xB3 \x11\xD9" "Envio"},
    HintEntry{4101, 4101, "Nombre del paciente"},
    HintEntry{4102, 4102, "Nombre del paciente \xB3 \x11\xD9 Envio"},
    HintEntry{4103, 4103, " \x11\xD9 SI"},
};

}  // namespace

std::string_view Hint(std::uint16_t helpContext) {
  for (const HintEntry& h : kHints) {
    if (helpContext >= h.firstContext && helpContext <= h.lastContext) return h.text;
  }
  return {};
}

}  // namespace vermol
