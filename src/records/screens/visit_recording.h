#pragma once
// Recording a consultation in the follow-up history: the outcome question about the previous
// prescription, the prescription form, and the questions on what becomes of a dossier's history
// when the dossier is replaced, stored under a new name or deleted.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_text.h"
#include "history/visit_history.h"
#include "platform/terminal/cp850_literal.h"
#include "records/screens/patient_records.h"

namespace vermol {

inline constexpr std::string_view kPrescriptionTitle = "-=- Prescripción -=-"_cp850;
inline constexpr std::string_view kOutcomeTitle = "-=- Resultado de la prescripción anterior -=-"_cp850;
// The fields are as long as the history keeps them (history_text.h); the outcome's note is one
// line of a prescription's note.
inline constexpr std::size_t kOutcomeNoteLength = kNoteLineLimit;

// What the practitioner answers to the fate question.
enum class FateChoice : std::uint8_t { kFollows, kStays, kArchived, kGoes };

// The prescription form for the patient's visit: true on Enter (the prescription filled in), false
// on Esc (the visit is recorded without a prescription). F2 chooses the remedy from the materia
// medica; a typed name that the materia medica knows gets its number too.
bool AskPrescription(PatientRecords& records, const HistoryPatient& patient, Prescription& prescription);
// The outcome of `previous`, on the scale; false on Esc (left unjudged).
bool AskOutcome(PatientRecords& records, const Visit& previous, Outcome& outcome, std::string& note);
// The question about the history of `patient` (its `visits` visits). `deleting`: the dossier goes
// (archived or deleted, Esc archives); `replacing`: it is replaced by the case being stored
// (follows, archived or deleted, Esc archives); otherwise the case is stored under another name
// and the dossier stays (follows, stays or deleted, Esc stays).
enum class FateEvent : std::uint8_t { kRenamed, kReplaced, kDeleted };
FateChoice AskFate(PatientRecords& records, const HistoryPatient& patient, int visits, FateEvent event);

// While the case is stored (between the replace question and the placement): decides what the
// histories of the dossier in slot `replaced` (0: none) and of the dossier the case came from
// become. The decisions wait in the history until the case is on the disk.
void DecideStoringFates(PatientRecords& records, const HistoryPatient& storedAs, int replaced);
// The case went into its dossier and on the disk: the decided fates are applied, then the outcome
// of the previous visit is asked and the prescription form filled in, and the visit is recorded.
// `ranking` is asked only when a visit is recorded.
void RecordStoredVisit(PatientRecords& records, const std::function<std::vector<VisitRemedy>()>& ranking);
// The case was not stored: the decisions made on the way are dropped.
void DropStoringFates(PatientRecords& records);
// From the probable remedies, for the dossier the case belongs to (a case without a dossier is
// told that its visit is recorded when it is stored).
void RecordVisitNow(PatientRecords& records, const std::vector<VisitRemedy>& ranking);
// Shift-Del in the dossier list, once the deletion was confirmed: asks what becomes of the
// dossier's history, and applies it.
void DecideDeletionFate(PatientRecords& records, const HistoryPatient& deleted);

// The dossier named as record `record` of the dossier file, as the history knows it.
HistoryPatient DossierPatient(const RecordFileImage& image, int record);
// The dossier of that name, if the file holds one (names are unique there).
std::optional<HistoryPatient> DossierNamed(const RecordFileImage& image, const PatientName& name);

}  // namespace vermol
