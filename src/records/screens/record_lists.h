#pragma once
// The screens over the two record files: naming and storing the current patient in the dossier
// file, and choosing a record from the dossier list or the known-remedies list.
#include <cstdint>
#include <string>

#include "records/screens/patient_records.h"
#include "vocabulary/current_patient.h"
#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

// Shows the dossier list; on Enter copies the chosen record into name and profile and returns
// the command that ended the list (0 when none was chosen). Deletions are saved before returning;
// one message says so when they could not be.
CommandId ChooseDossier(PatientRecords& records, PatientName& name, SymptomProfile& profile);
// The same over the materia medica file, which it never changes.
CommandId ChooseRemedy(PatientRecords& records, PatientName& name, SymptomProfile& profile);
// Asks for a name and stores the current patient under it in the dossier file (the hook given to
// StoreCurrentPatient); true when it went into a dossier, false when it was dropped or nothing
// was pending.
bool StoreUnderName(PatientRecords& records);
// "Expediente NAME guardado", the name without the dots that fill it: the status line's word once
// a case went into its dossier.
std::string StoredMessage(const PatientName& name);
// A record stamp as the lists and questions show it.
std::string FormatStamp(std::int32_t stamp);

}  // namespace vermol
