/*
 * Builds one table that ties help contexts to keys and hints, and serves it in two forms:
 * ContextStatusRows copies out the ranges and keys, Hint looks up the text for one context. Both
 * read the same static table, built on the first call, so keys and hints stay in step. Order
 * carries meaning: ranges may overlap and the first row that holds a context wins, so a specific
 * row has to stand before a general one.
 */
#include "shell/status_rows.h"

#include "platform/terminal/cp850_literal.h"
#include "platform/terminal/pc_keyboard.h"
#include "platform/views/event.h"
#include "screen_kit/commands.h"

namespace vermol {

namespace {

// Help contexts firstContext..lastContext, inclusive: the keys shown (and bound) and the hint.
struct ContextRow {
  HelpContextId firstContext;
  HelpContextId lastContext;
  std::vector<StatusItem> items;
  // A view, not a copy: the text behind it must live as long as the static table, since Hint hands
  // the same view on.
  std::string_view hint;
};

// An empty text makes an item that shows nothing but still binds its key to the command.
StatusItem Item(std::string_view text, std::uint16_t keyCode, CommandId command) {
  return StatusItem{std::string(text), keyCode, command};
}

std::vector<ContextRow> MakeContextRows() {
  const StatusItem quitLast = Item("Alt-X Abandonar", key::kAltX, cmd::kQuit);
  // The divider is part of the label, so an item meant to have another label after it carries its
  // own bar; hence the two forms of quit and of back. Text with bars, arrows or accents needs the
  // _cp850 suffix to be one byte a character.
  const StatusItem quit = Item("Alt-X Abandonar │"_cp850, key::kAltX, cmd::kQuit);
  const StatusItem start = Item("F1 Principio │"_cp850, key::kF1, cmd::kStart);
  const StatusItem backLast = Item("Esc Retorno", key::kEsc, cmd::kCancel);
  const StatusItem back = Item("Esc Retorno │"_cp850, key::kEsc, cmd::kCancel);
  // Enter and the movement keys are bound without a label; a row that wants Enter labelled makes
  // its own item for the same key and command, as the analysed summary does with Remedios.
  const StatusItem enter = Item("", key::kEnter, cmd::kOk);
  const StatusItem down = Item("", key::kDown, cmd::kNextLine);
  const StatusItem up = Item("", key::kUp, cmd::kPrevLine);
  const StatusItem pgDn = Item("", key::kPgDn, cmd::kNextPage);
  const StatusItem pgUp = Item("", key::kPgUp, cmd::kPrevPage);
  const StatusItem home = Item("", key::kHome, cmd::kFirstLine);
  const StatusItem end = Item("", key::kEnd, cmd::kLastLine);
  // Esc closes the editor as Alt-X does: its key without its label leaves room for the history's.
  const std::vector<StatusItem> namePage{quit, Item("", key::kEsc, cmd::kCancel),
                                         Item("F2 MMH │"_cp850, key::kF2, cmd::kRemedyList),
                                         Item("F3 Dossier │"_cp850, key::kF3, cmd::kDossierList),
                                         Item("F4 Historia", key::kF4, cmd::kHistory), enter};
  const std::vector<StatusItem> walk{quit, start, backLast, enter, down, up, pgDn, pgUp, home, end};
  // The walk's keys plus Shift-Del, which is bound in every context using these items, though only
  // the dossier list's hint names it.
  const std::vector<StatusItem> list{quit, start, backLast, Item("", key::kShiftDel, cmd::kDelete), enter,
                                     down, up, pgDn, pgUp, home, end};
  // Shared by the name boxes and the replace question, where Esc reads as no and Enter as yes.
  // Alt-X is left out, so these rows send no quit command.
  const std::vector<StatusItem> nameBox{Item("Esc NO ", key::kEsc, cmd::kCancel), enter};
  // A key with no item in a row sends no command through it, so the rows with an empty list, such
  // as those for loading, analysing and printing, bind neither Alt-X nor Esc. A letter command
  // takes one item for each case, and only the capital may be labelled: R shows Repertorio, r
  // shows nothing, and both send kRepertorisation. The row from kEmptyList to kRemedyList has to
  // stay below the one for kRemedyList alone: moved above it, it would match first and blank that
  // hint.
  return {
      {hc::kConstruction, hc::kConstruction, {quitLast}, ""},
      {hc::kLoading, hc::kLoading, {}, "Carga de los ficheros e inicializacion : Paciencia !"},
      {hc::kMainScreen, hc::kMainScreen, {quit, start}, ""},
      {hc::kNamePageEmpty, hc::kNamePageEmpty, namePage, "Nombre del paciente"},
      {hc::kNamePageTyped, hc::kNamePageTyped, namePage, "Nombre del patiente │ ◄┘ Envio"_cp850},
      {hc::kMainMenu, hc::kSubMenu, walk, "A..Z Indice │ ↑↓ Elegir │ ◄┘ Envio"_cp850},
      {hc::kSymptomPage, hc::kSymptomPage, walk, "A..Z Indice │ ↑↓ Elegir │ ? Resultado"_cp850},
      {hc::kIndex, hc::kIndex, walk, "A..Z Indice │ ↑↓ elegir │ ◄┘ Envio"_cp850},
      {hc::kSummaryNoAnalysis, hc::kSummaryNoAnalysis, walk, ""},
      {hc::kSummaryAnalysed, hc::kSummaryAnalysed,
       {quit, start, back, Item("◄┘ Remedios"_cp850, key::kEnter, cmd::kOk)}, ""},
      // F1 and Esc keep their keys here without their labels, to leave room for the grid's and the
      // probabilities'; both cases of each letter open them.
      {hc::kRemedies, hc::kRemedies,
       {quit, Item("", key::kF1, cmd::kStart), Item("", key::kEsc, cmd::kCancel),
        Item("F9 Imprimir │"_cp850, key::kF9, cmd::kPrint),
        Item("? Preguntas │"_cp850, KeyCodeOfChar('?'), cmd::kQuestions),
        Item("R Repertorio │"_cp850, KeyCodeOfChar('R'), cmd::kRepertorisation),
        Item("", KeyCodeOfChar('r'), cmd::kRepertorisation), Item("P Probab.", KeyCodeOfChar('P'), cmd::kProbabilities),
        Item("", KeyCodeOfChar('p'), cmd::kProbabilities), Item("", KeyCodeOfChar('V'), cmd::kRecordVisit),
        Item("", KeyCodeOfChar('v'), cmd::kRecordVisit),
        Item("", KeyCodeOfChar('H'), cmd::kHistory), Item("", KeyCodeOfChar('h'), cmd::kHistory)},
       ""},
      {hc::kProbabilities, hc::kProbabilities, {quit, start, backLast}, ""},
      {hc::kAnalysing, hc::kAnalysing, {}, "Càlculo en curso: comparaciones paciente/remedios."_cp850},
      {hc::kWaitingForPrinter, hc::kWaitingForPrinter, {}, "Espera para impresion."},
      {hc::kPrintingHint, hc::kPrintingHint, {}, "Impresion en curso"},
      {hc::kExplanation, hc::kExplanation,
       {quit, start, back, Item("F9 Imprimir", key::kF9, cmd::kPrint), down, up, pgDn, pgUp, home, end},
       "↑↓ Desplazar"_cp850},
      {hc::kQuestionList, hc::kQuestionList,
       {quit, start, back, Item("◄┘ Ir al sintoma"_cp850, key::kEnter, cmd::kOk), down, up, home, end},
       "↑↓ Elegir"_cp850},
      {hc::kRepertorisation, hc::kRepertorisation,
       {quit, start, back, Item("F9 Imprimir", key::kF9, cmd::kPrint), down, up, pgDn, pgUp},
       "↑↓←→ Desplazar"_cp850},
      // F1 keeps its key without its label, to leave room for the marking and the comparison's.
      {hc::kHistory, hc::kHistory,
       {quit, Item("", key::kF1, cmd::kStart), back, Item("F9 Imprimir │"_cp850, key::kF9, cmd::kPrint),
        Item("C Comparar", KeyCodeOfChar('C'), cmd::kCompareVisits), Item("", KeyCodeOfChar('c'), cmd::kCompareVisits),
        Item("", KeyCodeOfChar(' '), cmd::kMarkVisit), enter, down, up, pgDn, pgUp, home, end},
       "Espacio Marcar"},
      {hc::kHistoryVisit, hc::kVisitComparison,
       {quit, start, back, Item("F9 Imprimir", key::kF9, cmd::kPrint), down, up, pgDn, pgUp, home, end},
       "↑↓ Desplazar"_cp850},
      {hc::kUnusedWalk, hc::kUnusedWalk, walk, "A..Z, Indice ↑↓ Elegir │ ◄┘ Envio"_cp850},
      {hc::kDossierList, hc::kDossierList, list, "Maj-Del Suprimir │ A..Z, ↑↓ Elegir │ ◄┘ Envio"_cp850},
      {hc::kSavingDossiers, hc::kSavingDossiers, {}, "Puesta al dia del fichero \"Dossiers.VRM\"."},
      {hc::kRemedyList, hc::kRemedyList, list, " A..Z, Indice ↑↓ Choisir │ ◄┘Envio"_cp850},
      // Every other list context: the rows above come first.
      {hc::kEmptyList, hc::kRemedyList, list, ""},
      {hc::kNameBoxEmpty, hc::kNameBoxEmpty, nameBox, "Nombre del paciente"},
      {hc::kNameBoxTyped, hc::kNameBoxTyped, nameBox, "Nombre del paciente │ ◄┘ Envio"_cp850},
      {hc::kReplaceQuestion, hc::kReplaceQuestion, nameBox, " ◄┘ SI"_cp850},
      // Enter records the form from any field; Up and Down move among the fields as Tab does.
      {hc::kPrescriptionForm, hc::kPrescriptionForm,
       {Item("Esc Sin prescripción │"_cp850, key::kEsc, cmd::kCancel), Item("F2 MMH", key::kF2, cmd::kRemedyList),
        enter, down, up},
       "Tab Campo │ ◄┘ Registrar"_cp850},
      {hc::kOutcomeQuestion, hc::kOutcomeQuestion, {Item("Esc Sin valorar", key::kEsc, cmd::kCancel), enter, down, up},
       "↑↓ Elegir │ ◄┘ Registrar"_cp850},
      // Enter presses the button that has the focus; each button's letter presses it.
      {hc::kHistoryFate, hc::kHistoryFate, {}, "Letra o Tab y ◄┘ : elegir"_cp850},
  };
}

const std::vector<ContextRow>& ContextRows() {
  static const std::vector<ContextRow> rows = MakeContextRows();
  return rows;
}

}  // namespace

std::vector<StatusRow> ContextStatusRows() {
  std::vector<StatusRow> rows;
  // Rows go out in table order, which the search for the current context's keys depends on; the
  // hints are not copied.
  for (const ContextRow& row : ContextRows()) rows.push_back(StatusRow{row.firstContext, row.lastContext, row.items});
  return rows;
}

std::string_view Hint(HelpContextId helpContext) {
  for (const ContextRow& row : ContextRows()) {
    // Both ends count, so a row for a single context holds the same value twice. A row with an
    // empty hint also ends the search: the main screen gets empty text from its own row, just as a
    // context in no row does from the end of the loop.
    if (helpContext >= row.firstContext && helpContext <= row.lastContext) return row.hint;
  }
  return {};
}

}  // namespace vermol
