#pragma once
// The commands and help contexts of the whole system. Keys become commands only through the status
// line row of the current help context; views react to commands.
#include <cstdint>

#include "platform/views/commands.h"

namespace vermol {

namespace cmd {
inline constexpr CommandId kNone = view_command::kNone;
inline constexpr CommandId kQuit = view_command::kQuit;  // Alt-X; in a consultation window: leave it
inline constexpr CommandId kNextWindow{7};
inline constexpr CommandId kBehindWindow{8};
inline constexpr CommandId kOk = view_command::kOk;  // Enter, "O~K~"
inline constexpr CommandId kCancel = view_command::kCancel;  // Esc, "ESC"
inline constexpr CommandId kYes = view_command::kYes;  // "~O~ui"
inline constexpr CommandId kNo = view_command::kNo;  // "~N~on"
inline constexpr CommandId kSelectWindowNum = view_command::kSelectWindowNumber;
inline constexpr CommandId kStart{101};         // F1 "Principio"
inline constexpr CommandId kNextLine{103};      // Down
inline constexpr CommandId kPrevLine{104};      // Up
inline constexpr CommandId kNextPage{105};      // PgDn
inline constexpr CommandId kPrevPage{106};      // PgUp
inline constexpr CommandId kPrint{107};
inline constexpr CommandId kDossierList{108};   // F3
inline constexpr CommandId kRemedyList{109};    // F2
inline constexpr CommandId kDelete{110};        // Shift-Del
inline constexpr CommandId kQuestions{111};     // '?' in the probable remedies
// A result window chose a symptom: every result window closes and the walk goes there.
inline constexpr CommandId kGoToSymptom{112};
inline constexpr CommandId kProbabilities{113};  // 'P' in the probable remedies
inline constexpr CommandId kRepertorisation{115};  // 'R' in the probable remedies
inline constexpr CommandId kRecordVisit{140};   // 'V' in the probable remedies: the prescription form
inline constexpr CommandId kHistory{145};       // F4 on the name page, 'H' in the probable remedies
inline constexpr CommandId kMarkVisit{146};     // Space in the history: the visit to compare with
inline constexpr CommandId kCompareVisits{147}; // 'C' in the history
inline constexpr CommandId kFirstLine{130};     // Home: the first line of a list or page
inline constexpr CommandId kLastLine{131};      // End: its last line
}  // namespace cmd

namespace hc {
inline constexpr HelpContextId kHeader{0};
inline constexpr HelpContextId kConstruction{1001};
inline constexpr HelpContextId kLoading{1002};
inline constexpr HelpContextId kMainScreen{1003};
inline constexpr HelpContextId kPrinting{1010};
inline constexpr HelpContextId kNamePageEmpty{2001};
inline constexpr HelpContextId kNamePageTyped{2002};
inline constexpr HelpContextId kMainMenu{2201};
inline constexpr HelpContextId kSubMenu{2202};
inline constexpr HelpContextId kSymptomPage{2203};
inline constexpr HelpContextId kIndex{2204};
inline constexpr HelpContextId kSummaryNoAnalysis{2205};
inline constexpr HelpContextId kSummaryAnalysed{2206};
inline constexpr HelpContextId kRemedies{2207};
inline constexpr HelpContextId kAnalysing{2208};
inline constexpr HelpContextId kWaitingForPrinter{2209};
inline constexpr HelpContextId kPrintingHint{2210};
inline constexpr HelpContextId kExplanation{2211};  // why a remedy stands where it does
inline constexpr HelpContextId kQuestionList{2212}; // "Preguntas"
inline constexpr HelpContextId kProbabilities{2213}; // "Probabilidades"
inline constexpr HelpContextId kRepertorisation{2216};  // the repertorisation grid
inline constexpr HelpContextId kHistory{2230};          // "Historia del paciente"
inline constexpr HelpContextId kHistoryVisit{2231};     // a visit of it, read back
inline constexpr HelpContextId kVisitComparison{2232};  // two visits compared
inline constexpr HelpContextId kUnusedWalk{3001};
inline constexpr HelpContextId kEmptyList{4001};
inline constexpr HelpContextId kDossierList{4002};
inline constexpr HelpContextId kSavingDossiers{4003};
inline constexpr HelpContextId kRemedyList{4012};
inline constexpr HelpContextId kNameBoxEmpty{4101};
inline constexpr HelpContextId kNameBoxTyped{4102};
inline constexpr HelpContextId kReplaceQuestion{4103};
inline constexpr HelpContextId kPrescriptionForm{4110};  // a visit's prescription
inline constexpr HelpContextId kOutcomeQuestion{4111};   // how the patient did since the last visit
inline constexpr HelpContextId kHistoryFate{4112};       // what becomes of a dossier's history
}  // namespace hc

}  // namespace vermol
