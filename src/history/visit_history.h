#pragma once
// The program's hold on the follow-up history for one run: the store (none when Historia.db could
// not be used), what opening it found, the visits and outcomes the disk did not take yet (kept
// here and tried again, as the pending case is), and which dossier the case being edited belongs to.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/visit_store.h"
#include "platform/system/message_sink.h"
#include "platform/terminal/cp850_literal.h"

namespace vermol {

// An outcome judged while the store did not take it.
struct PendingOutcome {
  std::int64_t visit = 0;
  Outcome outcome = Outcome::kNotJudged;
  std::string note;
  DateTime when;
};

// What storing a case decided for the history of a dossier it replaced or was taken from, applied
// once the case is on the disk.
struct DecidedFate {
  HistoryPatient from;
  HistoryFate fate = HistoryFate::kFollows;
};

struct VisitHistory {
  std::unique_ptr<VisitStore> store;
  HistoryOpening opening;
  std::vector<Visit> pendingVisits;
  std::vector<PendingOutcome> pendingOutcomes;
  // The dossier the case being edited was taken from or last stored as; none for a new patient.
  std::optional<HistoryPatient> casePatient;
  // Set while a case is being stored: the dossier it goes to and the fates decided on the way.
  std::optional<HistoryPatient> storedAs;
  std::vector<DecidedFate> decidedFates;
  // The profile of the last visit recorded for casePatient in this run, so that storing the same
  // case after recording it from the probable remedies does not record it twice.
  std::optional<SymptomProfile> recordedProfile;
  bool readOnlyTold = false;  // the read-only store is said once a run

  bool Writable() const { return store != nullptr && !store->ReadOnly(); }
  bool HasPending() const { return !pendingVisits.empty() || !pendingOutcomes.empty(); }
  // The patient's visits, the pending ones included, newest first.
  std::vector<Visit> VisitsOf(const HistoryPatient& patient) const;
  // How many there are, without reading them.
  std::size_t VisitCount(const HistoryPatient& patient) const;
  // Records the visit, or keeps it pending; true when committed. Pending work goes first.
  bool Record(Visit visit);
  // Sets the outcome of `previous` (committed or pending); true when committed or kept in memory
  // with its pending visit.
  bool RecordOutcome(const Visit& previous, Outcome outcome, const std::string& note, const DateTime& when);
  // Moves, deletes or archives the visits of `from`, pending ones included; false when the store
  // refused (LastError says why).
  bool Reassign(const HistoryPatient& from, const HistoryPatient& to, HistoryFate fate);
  bool Forget(const HistoryPatient& patient, HistoryFate fate);
  // Tries the pending visits and outcomes again, oldest first; true when none is left.
  bool RetryPending();
  std::string LastError() const;

 private:
  std::string lastError_;
};

// Opens the data folder's Historia.db for the run. A damaged, foreign or refused file is said at
// once, in SQLite's words; the program then works on without history. A read-only store is said
// later, once, when a visit would be recorded.
void OpenVisitHistory(VisitHistory& history, const std::string& folder, MessageSink& messages);

// The texts the program shows about the history (cp850).
namespace history_text {
inline constexpr std::string_view kUnusable = "La historia de los pacientes no está disponible :"_cp850;
inline constexpr std::string_view kReadOnly = "Historia.db es de sólo lectura : la visita no se registra."_cp850;
inline constexpr std::string_view kNotRecorded = "La visita no ha podido registrarse en Historia.db :";
inline constexpr std::string_view kStaysPending = "Queda pendiente y se intentará de nuevo."_cp850;
inline constexpr std::string_view kVisitsNotRecorded = "Visitas no registradas en Historia.db.";
inline constexpr std::string_view kFateNotApplied = "La historia del expediente no ha podido cambiarse :";
}  // namespace history_text

// For standard error when the run ends with visits the disk never took: one line, empty when none.
std::string UnrecordedVisitsNote(const VisitHistory& history);

}  // namespace vermol
