#include "shell/status_rows.h"

#include <array>

#include "platform/event.h"
#include "shell/commands.h"

namespace vermol {

namespace {

constexpr StatusKey kQuitLast{"Alt-X Abandonar", key::kAltX, cmd::kQuit};
constexpr StatusKey kQuit{"Alt-X Abandonar \xB3", key::kAltX, cmd::kQuit};
constexpr StatusKey kStart{"F1 Principio \xB3", key::kF1, cmd::kStart};
constexpr StatusKey kBackLast{"Esc Retorno", key::kEsc, cmd::kCancel};
constexpr StatusKey kBack{"Esc Retorno \xB3", key::kEsc, cmd::kCancel};
constexpr StatusKey kEnter{"", key::kEnter, cmd::kOk};
constexpr StatusKey kDown{"", key::kDown, cmd::kNextLine};
constexpr StatusKey kUp{"", key::kUp, cmd::kPrevLine};
constexpr StatusKey kPgDn{"", key::kPgDn, cmd::kNextPage};
constexpr StatusKey kPgUp{"", key::kPgUp, cmd::kPrevPage};

constexpr std::array kConstructionKeys{kQuitLast};
constexpr std::array kMainScreenKeys{kQuit, kStart};
constexpr std::array kNamePageKeys{kQuit, kBack, StatusKey{"F2 MMH \xB3", key::kF2, cmd::kRemedyList},
                                   StatusKey{"F3 Dossier", key::kF3, cmd::kDossierList}, kEnter};
constexpr std::array kWalkKeys{kQuit, kStart, kBackLast, kEnter, kDown, kUp, kPgDn, kPgUp};
constexpr std::array kAnalysedKeys{kQuit, kStart, kBack,
                                   StatusKey{"\x11\xD9 Remedios", key::kEnter, cmd::kOk}};
constexpr std::array kRemediesKeys{kQuit, kStart, kBack};
constexpr std::array<StatusKey, 0> kNoKeys{};
constexpr std::array kListKeys{kQuit,  kStart, kBackLast, StatusKey{"", key::kShiftDel, cmd::kDelete},
                               kEnter, kDown,  kUp,       kPgDn,
                               kPgUp};
constexpr std::array kNameBoxKeys{StatusKey{"Esc NO ", key::kEsc, cmd::kCancel}, kEnter};

// The saving row (4003) comes before the list row that contains it.
constexpr std::array kRows{
    StatusRow{1001, 1001, kConstructionKeys}, StatusRow{1003, 1003, kMainScreenKeys},
    StatusRow{2001, 2002, kNamePageKeys},     StatusRow{2201, 2205, kWalkKeys},
    StatusRow{2206, 2206, kAnalysedKeys},     StatusRow{2207, 2207, kRemediesKeys},
    StatusRow{3001, 3001, kWalkKeys},         StatusRow{4003, 4003, kNoKeys},
    StatusRow{4001, 4012, kListKeys},         StatusRow{4101, 4103, kNameBoxKeys},
};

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
    HintEntry{3001, 3001, "A..Z, Indice \x18\x19 Elegir \xB3 \x11\xD9 Envio"},
    HintEntry{4002, 4002, "Maj-Del Suprimir \xB3 A..Z, \x18\x19 Elegir \xB3 \x11\xD9 Envio"},
    HintEntry{4003, 4003, "Puesta al dia del fichero \"Dossiers.VRM\"."},
    HintEntry{4012, 4012, " A..Z, Indice \x18\x19 Choisir \xB3 \x11\xD9" "Envio"},
    HintEntry{4101, 4101, "Nombre del paciente"},
    HintEntry{4102, 4102, "Nombre del paciente \xB3 \x11\xD9 Envio"},
    HintEntry{4103, 4103, " \x11\xD9 SI"},
};

}  // namespace

std::span<const StatusRow> StatusRows() { return kRows; }

std::span<const StatusKey> StatusKeys(std::uint16_t helpContext) {
  for (const StatusRow& row : kRows) {
    if (helpContext >= row.firstContext && helpContext <= row.lastContext) return row.keys;
  }
  return {};
}

std::optional<std::uint16_t> StatusCommand(std::uint16_t helpContext, std::uint16_t keyCode) {
  for (const StatusKey& k : StatusKeys(helpContext)) {
    if (k.keyCode == keyCode) return k.command;
  }
  return std::nullopt;
}

std::string_view Hint(std::uint16_t helpContext) {
  for (const HintEntry& h : kHints) {
    if (helpContext >= h.firstContext && helpContext <= h.lastContext) return h.text;
  }
  return {};
}

std::string StatusLineText(std::uint16_t helpContext, int width) {
  if (width <= 0) return {};
  const auto limit = static_cast<std::size_t>(width);
  std::string line;
  for (const StatusKey& k : StatusKeys(helpContext)) {
    if (k.text.empty()) continue;
    if (line.size() + k.text.size() + 2 >= limit) continue;  // would reach the edge
    line += " ";
    line += k.text;
    line += " ";
  }
  const std::string_view hint = Hint(helpContext);
  if (!hint.empty() && line.size() + 2 < limit) {
    line += "\xB3 ";
    line += hint;
  }
  if (line.size() > limit) line.resize(limit);
  line.resize(limit, ' ');
  return line;
}

}  // namespace vermol
