#pragma once
// The steps of storing the pending patient under a name (StoreUnderName drives them): the name
// box, the search for the dossier's place and the question before a dossier is replaced.
#include <cstdint>
#include <string_view>

#include "platform/terminal/cp850_literal.h"
#include "records/screens/patient_records.h"

namespace vermol {

inline constexpr std::string_view kSameNameTitle = "Un dossier existe ya con ese nombre.";
inline constexpr std::string_view kFullFileTitle = "Il y a deja 400 dossiers dans \"Dossiers.VRM\"";
// Asked when Esc in the name box would drop grades that no dossier holds.
inline constexpr std::string_view kAbandonQuestion = "El caso no está guardado."_cp850;
inline constexpr std::string_view kAbandonQuestionLast = "¿Abandonarlo?"_cp850;

// Asks for the name in the name box; true when one was confirmed (it is then record 0's name).
bool AskDossierName(PatientRecords& records);
// Finds the place p of record 0 and the slot s it takes; false when the user declined replacing
// the dossier at s. `stamp` is the date the new dossier would carry.
bool FindDossierSlot(PatientRecords& records, std::int16_t& p, std::int16_t& s, std::int32_t stamp);
// Asks whether record 0, dated `stamp`, replaces record s; true for yes.
bool ConfirmReplace(PatientRecords& records, std::string_view title, std::int16_t s, std::int32_t stamp);

}  // namespace vermol
