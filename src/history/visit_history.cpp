/*
 * Keeps a run's visits and outcomes in two memory queues in front of the store, so that a failed
 * write loses nothing while the program runs. Record and RecordOutcome add to a queue and let
 * RetryPending drain both into the store. Reading merges the pending visits with the committed
 * ones, and Reassign and Forget change the store first and then the queue to match. The store's
 * words for a failed write are copied to lastError_.
 */
#include "history/visit_history.h"

#include <algorithm>

namespace vermol {

namespace {
constexpr std::uint16_t kErrorWithEsc = msg::kCancelButton | msg::kError;
// The archived flag is left out: archiving a dossier does not make it another patient.
bool SamePatient(const HistoryPatient& a, const HistoryPatient& b) { return a.name == b.name && a.stamp == b.stamp; }
// A pending visit has no id yet: its patient and its moment tell it apart.
bool SameMoment(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.hundredths == b.hundredths;
}
// The pending visits of `of` take the fate the store gave the committed ones: they go, or their
// patient becomes `kept`.
void ApplyFate(std::vector<Visit>& pending, const HistoryPatient& of, HistoryFate fate, const HistoryPatient& kept) {
  // `kept` is not used here, as no visit of the patient remains to carry it.
  if (fate == HistoryFate::kGoes) {
    std::erase_if(pending, [&](const Visit& v) { return SamePatient(v.patient, of); });
    return;
  }
  for (Visit& v : pending)
    if (SamePatient(v.patient, of)) v.patient = kept;
}
}  // namespace

std::vector<Visit> VisitHistory::VisitsOf(const HistoryPatient& patient) const {
  std::vector<Visit> visits;
  // Pending visits are newer than every committed one: they were recorded later.
  for (auto v = pendingVisits.rbegin(); v != pendingVisits.rend(); ++v) {
    if (SamePatient(v->patient, patient)) visits.push_back(*v);
  }
  // Without a store the pending visits are the whole history.
  if (store != nullptr) {
    for (Visit& v : store->VisitsOf(patient)) visits.push_back(std::move(v));
  }
  return visits;
}

std::size_t VisitHistory::VisitCount(const HistoryPatient& patient) const {
  const std::size_t pending = static_cast<std::size_t>(std::count_if(
      pendingVisits.begin(), pendingVisits.end(), [&](const Visit& v) { return SamePatient(v.patient, patient); }));
  // A visit leaves the queue once the store has taken it, so the two counts do not overlap.
  return pending + (store != nullptr ? store->VisitCount(patient) : 0);
}

bool VisitHistory::Record(Visit visit) {
  // Queued even when the store is ready, so that older pending visits are written before this one.
  pendingVisits.push_back(std::move(visit));
  RetryPending();
  // Visits go in order: a failure leaves the one that failed and every later one pending.
  return pendingVisits.empty();
}

bool VisitHistory::RecordOutcome(const Visit& previous, Outcome outcome, const std::string& note,
                                 const DateTime& when) {
  for (Visit& v : pendingVisits) {
    // The visit is still in memory, so the outcome is written into it and reaches the disk in the
    // same insert; no PendingOutcome is needed.
    if (previous.id == 0 && SamePatient(v.patient, previous.patient) && SameMoment(v.when, previous.when)) {
      v.outcome = outcome;
      v.outcomeNote = note;
      v.outcomeWhen = when;
      return true;
    }
  }
  // Without an id, and with no pending visit that matches, there is no row the outcome could be
  // addressed to.
  if (previous.id == 0) return false;
  pendingOutcomes.push_back(PendingOutcome{previous.id, outcome, note, when});
  // True only when both queues are drained: an older visit that still fails makes this false, and
  // the outcome stays queued.
  return RetryPending();
}

bool VisitHistory::Reassign(const HistoryPatient& from, const HistoryPatient& to, HistoryFate fate) {
  if (!Writable()) return false;
  // The store goes first: if it fails, the pending visits keep their old patient and both sides
  // still agree.
  if (!store->Reassign(from, to, fate)) {
    lastError_ = store->LastError();
    return false;
  }
  const HistoryPatient kept = fate == HistoryFate::kFollows ? to : HistoryPatient{from.name, from.stamp, true};
  ApplyFate(pendingVisits, from, fate, kept);
  return true;
}

bool VisitHistory::Forget(const HistoryPatient& patient, HistoryFate fate) {
  if (!Writable()) return false;
  if (!store->Forget(patient, fate)) {
    lastError_ = store->LastError();
    return false;
  }
  // A pending visit left as it was would, when retried, create the deleted patient's row again, or
  // a row not marked archived if the patient had none.
  ApplyFate(pendingVisits, patient, fate, HistoryPatient{patient.name, patient.stamp, true});
  return true;
}

bool VisitHistory::RetryPending() {
  // Nothing can be written, so this succeeds only if nothing was waiting.
  if (!Writable()) return !HasPending();
  while (!pendingVisits.empty()) {
    if (!store->Record(pendingVisits.front())) {
      lastError_ = store->LastError();
      return false;
    }
    // Removed only after the store has taken it; a failure on the third of five leaves the last
    // three, in order, for the next try.
    pendingVisits.erase(pendingVisits.begin());
  }
  while (!pendingOutcomes.empty()) {
    const PendingOutcome& o = pendingOutcomes.front();
    if (!store->RecordOutcome(o.visit, o.outcome, o.note, o.when)) {
      lastError_ = store->LastError();
      return false;
    }
    pendingOutcomes.erase(pendingOutcomes.begin());
  }
  return true;
}

std::string VisitHistory::LastError() const { return lastError_; }

void OpenVisitHistory(VisitHistory& history, const std::string& folder, MessageSink& messages) {
  history.store = VisitStore::Open(folder, history.opening);
  // kReadOnly is not reported here and keeps its store, so past visits can still be read.
  if (history.opening.state == HistoryState::kDamaged || history.opening.state == HistoryState::kRefused) {
    history.store.reset();
    std::string text = "\x03" + std::string(history_text::kUnusable) + "\r\x03" + EscapePercent(history.opening.detail);
    messages.Show(text, kErrorWithEsc);
  }
}

std::string UnrecordedVisitsNote(const VisitHistory& history) {
  if (!history.HasPending()) return {};
  // An outcome given to a pending visit counts within that visit; the second number covers only
  // outcomes of visits that already have an id.
  return "vermol: Historia.db: " + std::to_string(history.pendingVisits.size()) + " visita(s) y " +
         std::to_string(history.pendingOutcomes.size()) + " resultado(s) no registrados (" + history.LastError() +
         ")\n";
}

}  // namespace vermol
