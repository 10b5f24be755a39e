#pragma once
// The commands and help contexts of the whole system. Keys become commands only through the status
// line row of the current help context; views react to commands.
#include <cstdint>

#include "platform/views/commands.h"

namespace vermol {

namespace cmd {
inline constexpr std::uint16_t kQuit = view_command::kQuit;  // Alt-X; in a consultation window: leave it
inline constexpr std::uint16_t kNextWindow = 7;
inline constexpr std::uint16_t kBehindWindow = 8;
inline constexpr std::uint16_t kOk = view_command::kOk;  // Enter, "O~K~"
inline constexpr std::uint16_t kCancel = view_command::kCancel;  // Esc, "ESC"
inline constexpr std::uint16_t kYes = view_command::kYes;  // "~O~ui"
inline constexpr std::uint16_t kNo = view_command::kNo;  // "~N~on"
inline constexpr std::uint16_t kSelectWindowNum = view_command::kSelectWindowNumber;
inline constexpr std::uint16_t kStart = 101;         // F1 "Principio"
inline constexpr std::uint16_t kNextLine = 103;      // Down
inline constexpr std::uint16_t kPrevLine = 104;      // Up
inline constexpr std::uint16_t kNextPage = 105;      // PgDn
inline constexpr std::uint16_t kPrevPage = 106;      // PgUp
inline constexpr std::uint16_t kPrint = 107;
inline constexpr std::uint16_t kDossierList = 108;   // F3
inline constexpr std::uint16_t kRemedyList = 109;    // F2
inline constexpr std::uint16_t kDelete = 110;        // Shift-Del
inline constexpr std::uint16_t kQuestions = 111;     // '?' in the probable remedies
// A result window chose a symptom: every result window closes and the walk goes there.
inline constexpr std::uint16_t kGoToSymptom = 112;
inline constexpr std::uint16_t kProbabilities = 113;  // 'P' in the probable remedies
inline constexpr std::uint16_t kRepertorisation = 115;  // 'R' in the probable remedies
inline constexpr std::uint16_t kRecordVisit = 140;   // 'V' in the probable remedies: the prescription form
inline constexpr std::uint16_t kHistory = 145;       // F4 on the name page, 'H' in the probable remedies
inline constexpr std::uint16_t kMarkVisit = 146;     // Space in the history: the visit to compare with
inline constexpr std::uint16_t kCompareVisits = 147; // 'C' in the history
inline constexpr std::uint16_t kFirstLine = 130;     // Home: the first line of a list or page
inline constexpr std::uint16_t kLastLine = 131;      // End: its last line
}  // namespace cmd

namespace hc {
inline constexpr std::uint16_t kHeader = 0;
inline constexpr std::uint16_t kConstruction = 1001;
inline constexpr std::uint16_t kLoading = 1002;
inline constexpr std::uint16_t kMainScreen = 1003;
inline constexpr std::uint16_t kPrinting = 1010;
inline constexpr std::uint16_t kNamePageEmpty = 2001;
inline constexpr std::uint16_t kNamePageTyped = 2002;
inline constexpr std::uint16_t kMainMenu = 2201;
inline constexpr std::uint16_t kSubMenu = 2202;
inline constexpr std::uint16_t kSymptomPage = 2203;
inline constexpr std::uint16_t kIndex = 2204;
inline constexpr std::uint16_t kSummaryNoAnalysis = 2205;
inline constexpr std::uint16_t kSummaryAnalysed = 2206;
inline constexpr std::uint16_t kRemedies = 2207;
inline constexpr std::uint16_t kAnalysing = 2208;
inline constexpr std::uint16_t kWaitingForPrinter = 2209;
inline constexpr std::uint16_t kPrintingHint = 2210;
inline constexpr std::uint16_t kExplanation = 2211;  // why a remedy stands where it does
inline constexpr std::uint16_t kQuestionList = 2212; // "Preguntas"
inline constexpr std::uint16_t kProbabilities = 2213; // "Probabilidades"
inline constexpr std::uint16_t kRepertorisation = 2216;  // the repertorisation grid
inline constexpr std::uint16_t kHistory = 2230;          // "Historia del paciente"
inline constexpr std::uint16_t kHistoryVisit = 2231;     // a visit of it, read back
inline constexpr std::uint16_t kVisitComparison = 2232;  // two visits compared
inline constexpr std::uint16_t kUnusedWalk = 3001;
inline constexpr std::uint16_t kEmptyList = 4001;
inline constexpr std::uint16_t kDossierList = 4002;
inline constexpr std::uint16_t kSavingDossiers = 4003;
inline constexpr std::uint16_t kRemedyList = 4012;
inline constexpr std::uint16_t kNameBoxEmpty = 4101;
inline constexpr std::uint16_t kNameBoxTyped = 4102;
inline constexpr std::uint16_t kReplaceQuestion = 4103;
inline constexpr std::uint16_t kPrescriptionForm = 4110;  // a visit's prescription
inline constexpr std::uint16_t kOutcomeQuestion = 4111;   // how the patient did since the last visit
inline constexpr std::uint16_t kHistoryFate = 4112;       // what becomes of a dossier's history
}  // namespace hc

}  // namespace vermol
