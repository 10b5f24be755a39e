#pragma once
// The follow-up history "Historia.db": every consultation of a data folder's patients, with the
// profile as graded, the analysis's ten at that time, what was prescribed and, recorded at the
// next visit, how the patient did. A store of its own beside the dossier file, which keeps its
// format and behaviour; the history never decides what happens to a dossier, it follows it.
// Texts are code page 850 here as everywhere inside; the file holds UTF-8 (its edge).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/clock.h"
#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

inline constexpr std::string_view kHistoryFileName = "Historia.db";

// The patient a visit belongs to: the dossier's name and its stamp (the packed date-time the
// dossier carries), which together tell two patients of the same name apart.
struct HistoryPatient {
  PatientName name{};
  std::int32_t stamp = 0;
  bool archived = false;  // its dossier was deleted or replaced and the history was kept
  bool operator==(const HistoryPatient&) const = default;
};

// The response to a prescription, judged at the next visit.
enum class Outcome : std::uint8_t {
  kNotJudged = 0,
  kMuchBetter,     // "mucho mejor"
  kBetter,         // "mejor"
  kSame,           // "igual"
  kWorse,          // "peor"
  kMuchWorse,      // "mucho peor"
  kNotAssessable,  // "no valorable"
};

struct VisitRemedy {
  std::int16_t remedy = 0;  // number in the materia medica
  PatientName name{};       // as the listing showed it
  double uncertainty = 0;   // percent, as the ranking gave it
};

struct Prescription {
  std::int16_t remedy = 0;  // 0 when typed rather than chosen from the materia medica
  std::string remedyName;   // as chosen or typed, at most 30 characters
  std::string potency;      // free text, at most 15 characters ("200 K", "LM 6")
  std::string posology;     // free text, at most 40 characters
  std::string note;         // a few lines, '\n' between them, at most 4 x 60 characters
};

struct Visit {
  std::int64_t id = 0;  // the store's own, increasing with time
  HistoryPatient patient;
  DateTime when;
  SymptomProfile profile;
  std::vector<VisitRemedy> ranking;  // the analysis's ten (fewer when it listed fewer)
  Prescription prescription;
  Outcome outcome = Outcome::kNotJudged;  // of this visit's prescription
  std::string outcomeNote;
  std::optional<DateTime> outcomeWhen;
};

// What opening found. Anything but kReady leaves the program working on without history (or,
// kReadOnly, with a history it shows but never writes); `detail` holds SQLite's own words.
enum class HistoryState : std::uint8_t { kReady, kReadOnly, kRefused, kDamaged };
struct HistoryOpening {
  HistoryState state = HistoryState::kRefused;
  std::string detail;
};

// What to do with a patient's visits when the dossier they belong to goes away or changes name.
enum class HistoryFate : std::uint8_t { kFollows, kGoes, kArchived };

// kRead: only reads, never creates the file nor brings its schema forward (listing, exporting).
enum class HistoryAccess : std::uint8_t { kReadWrite, kRead };

class VisitStore {
 public:
  // Opens (creating, 0600, when absent and the folder is writable) `folder`/Historia.db. Refuses a
  // link, anything but a regular file, or a file of another owner; never deletes or rewrites a
  // damaged or foreign file; migrates an older schema forward.
  static std::unique_ptr<VisitStore> Open(const std::string& folder, HistoryOpening& opening,
                                          HistoryAccess access = HistoryAccess::kReadWrite);
  virtual ~VisitStore() = default;

  virtual bool ReadOnly() const = 0;
  // Adds a visit (its id is set); false when it could not be committed: nothing then changed, and
  // the caller keeps the visit to try again. `LastError` says why, in SQLite's words. A visit
  // whose texts pass their limits (history_text.h) is refused, never cut.
  virtual bool Record(Visit& visit) = 0;
  // Sets the outcome of visit `id` (the patient's previous visit); false when not committed.
  virtual bool RecordOutcome(std::int64_t id, Outcome outcome, std::string_view note,
                             const DateTime& when) = 0;
  // The patient's visits, newest first.
  virtual std::vector<Visit> VisitsOf(const HistoryPatient& patient) = 0;
  virtual std::optional<Visit> Find(std::int64_t id) = 0;
  // Every patient the store knows, archived ones included.
  virtual std::vector<HistoryPatient> Patients() = 0;
  // How many visits the patient has (whether to ask what becomes of them), without reading them.
  virtual std::size_t VisitCount(const HistoryPatient& patient) { return VisitsOf(patient).size(); }
  // Every visit of every patient, oldest first (the tool's export). Not pure, so that a test's
  // stand-in need not give it.
  virtual std::vector<Visit> AllVisits() { return {}; }
  // Puts back visits as an export gave them, ids, archived marks and outcomes kept, all or none
  // (the tool's import); false, nothing changed, when one cannot be kept or an id is taken. An id
  // of 0 gets a new one.
  virtual bool Restore(const std::vector<Visit>& /*visits*/) { return false; }
  // The dossier `from` became `to` (stored under a new name or replaced): kFollows moves the visits
  // to `to`, kGoes deletes them, kArchived keeps them under `from` marked archived.
  virtual bool Reassign(const HistoryPatient& from, const HistoryPatient& to, HistoryFate fate) = 0;
  // The dossier was deleted: kGoes deletes the visits, kArchived (or kFollows) keeps them archived.
  virtual bool Forget(const HistoryPatient& patient, HistoryFate fate) = 0;
  virtual std::string LastError() const = 0;
};

// The outcome scale's words, as the form and the history show them.
std::string_view OutcomeText(Outcome outcome);

}  // namespace vermol
