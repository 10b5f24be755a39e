// Historia.db: SQLite in WAL mode with synchronous=FULL, so that a visit Record reported is on the
// disk; a schema version (user_version) brought forward by a list of steps; an application id that
// tells our file from another program's.
#include "history/visit_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "history/history_text.h"
#include "history/sqlite_connection.h"
#include "history/sqlite_library.h"

namespace vermol {

namespace {

// 'VrmH': what PRAGMA application_id holds in our file.
constexpr std::int64_t kApplicationId = 0x56726D48;
constexpr int kBusyTimeoutMs = 3000;

// Each step takes the schema from the version of its position to the next; a step once released
// is never changed, a new one is added at the end.
constexpr const char* kSchemaSteps[] = {
    R"sql(
CREATE TABLE patient(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  stamp INTEGER NOT NULL,
  archived INTEGER NOT NULL DEFAULT 0 CHECK (archived IN (0, 1)),
  UNIQUE (name, stamp));
CREATE TABLE visit(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  patient INTEGER NOT NULL REFERENCES patient(id),
  at TEXT NOT NULL,
  profile TEXT NOT NULL CHECK (length(profile) = 278 AND profile NOT GLOB '*[^0-9-]*'),
  remedy INTEGER NOT NULL,
  remedy_name TEXT NOT NULL,
  potency TEXT NOT NULL,
  posology TEXT NOT NULL,
  note TEXT NOT NULL,
  outcome INTEGER NOT NULL DEFAULT 0 CHECK (outcome BETWEEN 0 AND 6),
  outcome_note TEXT NOT NULL DEFAULT '',
  outcome_at TEXT);
CREATE INDEX visit_of_patient ON visit(patient, at);
CREATE TABLE ranking(
  visit INTEGER NOT NULL REFERENCES visit(id) ON DELETE CASCADE,
  rank INTEGER NOT NULL CHECK (rank BETWEEN 1 AND 10),
  remedy INTEGER NOT NULL,
  name TEXT NOT NULL,
  uncertainty REAL NOT NULL,
  PRIMARY KEY (visit, rank)) WITHOUT ROWID;
)sql",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kSchemaSteps));

constexpr const char* kVisitColumns =
    "v.id, p.name, p.stamp, p.archived, v.at, v.profile, v.remedy, v.remedy_name, v.potency, v.posology, v.note, "
    "v.outcome, v.outcome_note, v.outcome_at";

std::string NameKey(const PatientName& name) { return NameToFile(name); }

// The file's owner and kind, as lstat sees them: an empty text when it may be used.
std::string FileRefusal(const std::string& path, const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return path + " is a link; the history is kept only in a file of the data folder";
  if (!S_ISREG(st.st_mode)) return path + " is not a regular file";
  if (st.st_uid != ::geteuid()) return path + " belongs to another user";
  return {};
}

class SqliteVisitStore final : public VisitStore {
 public:
  // Without a connection, an empty store that only reads (a read-only folder without a history).
  explicit SqliteVisitStore(bool readOnly) : readOnly_(readOnly) {}

  sqlite::Connection& Db() { return db_; }

  bool ReadOnly() const override { return readOnly_; }
  bool Record(Visit& visit) override;
  bool RecordOutcome(std::int64_t id, Outcome outcome, std::string_view note, const DateTime& when) override;
  std::vector<Visit> VisitsOf(const HistoryPatient& patient) override;
  std::optional<Visit> Find(std::int64_t id) override;
  std::vector<HistoryPatient> Patients() override;
  std::size_t VisitCount(const HistoryPatient& patient) override;
  std::vector<Visit> AllVisits() override;
  bool Restore(const std::vector<Visit>& visits) override;
  bool Reassign(const HistoryPatient& from, const HistoryPatient& to, HistoryFate fate) override;
  bool Forget(const HistoryPatient& patient, HistoryFate fate) override;
  std::string LastError() const override { return db_.Error(); }

 private:
  bool Writable() {
    if (readOnly_ || !db_.IsOpen()) return db_.Failed("the history is read-only", SQLITE_READONLY);
    return true;
  }
  // The patient's row, made when absent; 0 on failure.
  std::int64_t PatientId(const HistoryPatient& patient, bool make);
  bool Insert(const Visit& visit, std::int64_t patientId, bool keepId, std::int64_t& id);
  std::vector<Visit> Query(const std::string& where, std::int64_t key);

  sqlite::Connection db_;
  bool readOnly_ = true;
};

std::int64_t SqliteVisitStore::PatientId(const HistoryPatient& patient, bool make) {
  const std::string name = NameKey(patient.name);
  if (make) {
    sqlite::Statement insert(db_, "INSERT INTO patient(name, stamp, archived) VALUES (?1, ?2, ?3) "
                                  "ON CONFLICT (name, stamp) DO NOTHING");
    if (!insert.Bind(1, name).Bind(2, std::int64_t{patient.stamp}).Bind(3, std::int64_t{patient.archived}).Run())
      return 0;
  }
  sqlite::Statement select(db_, "SELECT id FROM patient WHERE name = ?1 AND stamp = ?2");
  select.Bind(1, name).Bind(2, std::int64_t{patient.stamp});
  return select.Step() ? select.Integer(0) : 0;
}

bool SqliteVisitStore::Insert(const Visit& visit, std::int64_t patientId, bool keepId, std::int64_t& id) {
  sqlite::Statement insert(
      db_,
      "INSERT INTO visit(id, patient, at, profile, remedy, remedy_name, potency, posology, note, outcome, "
      "outcome_note, outcome_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  if (keepId && visit.id > 0) insert.Bind(1, visit.id); else insert.BindNull(1);
  insert.Bind(2, patientId)
      .Bind(3, DateTimeToFile(visit.when))
      .Bind(4, ProfileToFile(visit.profile))
      .Bind(5, std::int64_t{visit.prescription.remedy})
      .Bind(6, TextToFile(visit.prescription.remedyName))
      .Bind(7, TextToFile(visit.prescription.potency))
      .Bind(8, TextToFile(visit.prescription.posology))
      .Bind(9, TextToFile(visit.prescription.note))
      .Bind(10, static_cast<std::int64_t>(visit.outcome))
      .Bind(11, TextToFile(visit.outcomeNote));
  if (visit.outcomeWhen) insert.Bind(12, DateTimeToFile(*visit.outcomeWhen)); else insert.BindNull(12);
  if (!insert.Run()) return false;
  id = sqlite::Api().last_insert_rowid(db_.Handle());
  sqlite::Statement rank(db_, "INSERT INTO ranking(visit, rank, remedy, name, uncertainty) VALUES (?1, ?2, ?3, ?4, ?5)");
  for (std::size_t i = 0; i < visit.ranking.size(); ++i) {
    const VisitRemedy& remedy = visit.ranking[i];
    rank.Bind(1, id)
        .Bind(2, static_cast<std::int64_t>(i + 1))
        .Bind(3, std::int64_t{remedy.remedy})
        .Bind(4, NameKey(remedy.name))
        .Bind(5, remedy.uncertainty);
    if (!rank.Run()) return false;
  }
  return true;
}

bool SqliteVisitStore::Record(Visit& visit) {
  if (!Writable()) return false;
  if (const std::string problem = VisitProblem(visit); !problem.empty())
    return db_.Failed(problem, SQLITE_CONSTRAINT);
  sqlite::Transaction transaction(db_);
  if (!transaction.Begun()) return false;
  const std::int64_t patientId = PatientId(visit.patient, true);
  std::int64_t id = 0;
  if (patientId == 0 || !Insert(visit, patientId, false, id) || !transaction.Commit()) return false;
  visit.id = id;
  return true;
}

bool SqliteVisitStore::Restore(const std::vector<Visit>& visits) {
  if (!Writable()) return false;
  for (const Visit& visit : visits)
    if (const std::string problem = VisitProblem(visit); !problem.empty())
      return db_.Failed("visit " + std::to_string(visit.id) + ": " + problem, SQLITE_CONSTRAINT);
  sqlite::Transaction transaction(db_);
  if (!transaction.Begun()) return false;
  sqlite::Statement archive(db_, "UPDATE patient SET archived = ?2 WHERE id = ?1");
  for (const Visit& visit : visits) {
    const std::int64_t patientId = PatientId(visit.patient, true);
    std::int64_t id = 0;
    if (patientId == 0 || !archive.Bind(1, patientId).Bind(2, std::int64_t{visit.patient.archived}).Run() ||
        !Insert(visit, patientId, true, id))
      return false;
  }
  return transaction.Commit();
}

bool SqliteVisitStore::RecordOutcome(std::int64_t id, Outcome outcome, std::string_view note, const DateTime& when) {
  if (!Writable()) return false;
  if (const std::string problem = OutcomeNoteProblem(note); !problem.empty())
    return db_.Failed(problem, SQLITE_CONSTRAINT);
  sqlite::Statement update(db_, "UPDATE visit SET outcome = ?2, outcome_note = ?3, outcome_at = ?4 WHERE id = ?1");
  update.Bind(1, id).Bind(2, static_cast<std::int64_t>(outcome)).Bind(3, TextToFile(note)).Bind(4, DateTimeToFile(when));
  if (!update.Run()) return false;
  if (sqlite::Api().changes(db_.Handle()) != 1) return db_.Failed("no visit " + std::to_string(id), SQLITE_NOTFOUND);
  return true;
}

std::vector<Visit> SqliteVisitStore::Query(const std::string& where, std::int64_t key) {
  std::vector<Visit> visits;
  if (!db_.IsOpen()) return visits;
  sqlite::Statement select(db_, std::string("SELECT ") + kVisitColumns +
                                    " FROM visit v JOIN patient p ON p.id = v.patient WHERE " + where +
                                    " ORDER BY v.at DESC, v.id DESC");
  select.Bind(1, key);
  std::map<std::int64_t, std::size_t> at;
  while (select.Step()) {
    Visit& visit = visits.emplace_back();
    visit.id = select.Integer(0);
    visit.patient.name = NameFromFile(select.TextView(1));
    visit.patient.stamp = static_cast<std::int32_t>(select.Integer(2));
    visit.patient.archived = select.Integer(3) != 0;
    visit.when = DateTimeFromFile(select.TextView(4)).value_or(DateTime{});
    visit.profile = ProfileFromFile(select.TextView(5)).value_or(SymptomProfile{});
    visit.prescription.remedy = static_cast<std::int16_t>(select.Integer(6));
    visit.prescription.remedyName = TextFromFile(select.TextView(7));
    visit.prescription.potency = TextFromFile(select.TextView(8));
    visit.prescription.posology = TextFromFile(select.TextView(9));
    visit.prescription.note = TextFromFile(select.TextView(10));
    const std::int64_t outcome = select.Integer(11);
    visit.outcome = outcome >= 0 && outcome <= 6 ? static_cast<Outcome>(outcome) : Outcome::kNotJudged;
    visit.outcomeNote = TextFromFile(select.TextView(12));
    if (!select.IsNull(13)) visit.outcomeWhen = DateTimeFromFile(select.TextView(13));
    at[visit.id] = visits.size() - 1;
  }
  if (visits.empty()) return visits;
  // Each remedy is put at its rank, in whatever order SQLite gives them (no sorting).
  sqlite::Statement ranks(db_, "SELECT r.visit, r.rank, r.remedy, r.name, r.uncertainty FROM ranking r JOIN visit v ON "
                               "v.id = r.visit JOIN patient p ON p.id = v.patient WHERE " + where);
  ranks.Bind(1, key);
  while (ranks.Step()) {
    const auto found = at.find(ranks.Integer(0));
    const std::int64_t rank = ranks.Integer(1);
    if (found == at.end() || rank < 1 || rank > static_cast<std::int64_t>(kRankingLimit)) continue;
    std::vector<VisitRemedy>& ranking = visits[found->second].ranking;
    if (ranking.size() < static_cast<std::size_t>(rank)) ranking.resize(static_cast<std::size_t>(rank));
    VisitRemedy& remedy = ranking[static_cast<std::size_t>(rank - 1)];
    remedy.remedy = static_cast<std::int16_t>(ranks.Integer(2));
    remedy.name = NameFromFile(ranks.TextView(3));
    remedy.uncertainty = ranks.Real(4);
  }
  return visits;
}

std::vector<Visit> SqliteVisitStore::VisitsOf(const HistoryPatient& patient) {
  if (!db_.IsOpen()) return {};
  const std::int64_t id = PatientId(patient, false);
  if (id == 0) return {};
  return Query("v.patient = ?1", id);
}

std::size_t SqliteVisitStore::VisitCount(const HistoryPatient& patient) {
  if (!db_.IsOpen()) return 0;
  sqlite::Statement count(db_, "SELECT count(*) FROM visit v JOIN patient p ON p.id = v.patient "
                               "WHERE p.name = ?1 AND p.stamp = ?2");
  count.Bind(1, NameKey(patient.name)).Bind(2, std::int64_t{patient.stamp});
  return count.Step() ? static_cast<std::size_t>(count.Integer(0)) : 0;
}

std::optional<Visit> SqliteVisitStore::Find(std::int64_t id) {
  std::vector<Visit> found = Query("v.id = ?1", id);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<Visit> SqliteVisitStore::AllVisits() {
  std::vector<Visit> visits = Query("?1 = ?1", 0);
  // Oldest first, as they were recorded: the order an import recreates.
  std::vector<Visit> ordered(std::make_move_iterator(visits.rbegin()), std::make_move_iterator(visits.rend()));
  return ordered;
}

std::vector<HistoryPatient> SqliteVisitStore::Patients() {
  std::vector<HistoryPatient> patients;
  if (!db_.IsOpen()) return patients;
  sqlite::Statement select(db_, "SELECT name, stamp, archived FROM patient ORDER BY name, stamp");
  while (select.Step())
    patients.push_back({NameFromFile(select.Text(0)), static_cast<std::int32_t>(select.Integer(1)), select.Integer(2) != 0});
  return patients;
}

bool SqliteVisitStore::Reassign(const HistoryPatient& from, const HistoryPatient& to, HistoryFate fate) {
  if (fate != HistoryFate::kFollows) return Forget(from, fate);
  if (!Writable()) return false;
  if (NameKey(from.name) == NameKey(to.name) && from.stamp == to.stamp) return true;
  sqlite::Transaction transaction(db_);
  if (!transaction.Begun()) return false;
  const std::int64_t fromId = PatientId(from, false);
  if (fromId == 0) return transaction.Commit();
  const std::int64_t toId = PatientId(to, false);
  if (toId == 0) {
    sqlite::Statement rename(db_, "UPDATE patient SET name = ?2, stamp = ?3, archived = 0 WHERE id = ?1");
    if (!rename.Bind(1, fromId).Bind(2, NameKey(to.name)).Bind(3, std::int64_t{to.stamp}).Run()) return false;
  } else {
    // The new dossier had a history of its own: the two join.
    sqlite::Statement move(db_, "UPDATE visit SET patient = ?2 WHERE patient = ?1");
    sqlite::Statement drop(db_, "DELETE FROM patient WHERE id = ?1");
    if (!move.Bind(1, fromId).Bind(2, toId).Run() || !drop.Bind(1, fromId).Run()) return false;
  }
  return transaction.Commit();
}

bool SqliteVisitStore::Forget(const HistoryPatient& patient, HistoryFate fate) {
  if (!Writable()) return false;
  sqlite::Transaction transaction(db_);
  if (!transaction.Begun()) return false;
  const std::int64_t id = PatientId(patient, false);
  if (id != 0) {
    if (fate == HistoryFate::kGoes) {
      sqlite::Statement visits(db_, "DELETE FROM visit WHERE patient = ?1");
      sqlite::Statement drop(db_, "DELETE FROM patient WHERE id = ?1");
      if (!visits.Bind(1, id).Run() || !drop.Bind(1, id).Run()) return false;
    } else {
      sqlite::Statement archive(db_, "UPDATE patient SET archived = 1 WHERE id = ?1");
      if (!archive.Bind(1, id).Run()) return false;
    }
  }
  return transaction.Commit();
}

// What the file holds, read without writing a byte: an empty text when it is ours at a version we
// know (or a new empty file), else why it is refused; `damaged` tells SQLite's refusals apart.
std::string Probe(sqlite::Connection& db, int& version, bool& damaged) {
  damaged = true;
  const auto application = db.QueryInteger("PRAGMA application_id");
  if (!application) return db.Error();
  const auto userVersion = db.QueryInteger("PRAGMA user_version");
  const auto tables = db.QueryInteger("SELECT count(*) FROM sqlite_schema");
  if (!userVersion || !tables) return db.Error();
  {
    sqlite::Statement check(db, "PRAGMA quick_check");
    if (!check.Step()) return db.Error();
    if (const std::string verdict = check.Text(0); verdict != "ok") return verdict;
  }
  damaged = false;
  version = static_cast<int>(*userVersion);
  if (*application != kApplicationId && (*application != 0 || *tables != 0))
    return "the file is another program's database, not a history of Vermol";
  if (version > kSchemaVersion)
    return "the history was written by a newer Vermol (schema " + std::to_string(version) + ")";
  return {};
}

bool Migrate(sqlite::Connection& db, int version) {
  if (version == kSchemaVersion) return true;
  sqlite::Transaction transaction(db);
  if (!transaction.Begun()) return false;
  for (int step = version; step < kSchemaVersion; ++step)
    if (!db.Execute(kSchemaSteps[step])) return false;
  if (!db.Execute("PRAGMA application_id = " + std::to_string(kApplicationId) + "; PRAGMA user_version = " +
                  std::to_string(kSchemaVersion)))
    return false;
  return transaction.Commit();
}

// Each commit is one append to the log and one fsync; readers never wait for a writer.
bool WriteAheadLog(sqlite::Connection& db) {
  sqlite::Statement mode(db, "PRAGMA journal_mode = WAL");
  if (!mode.Step()) return false;
  if (const std::string got = mode.Text(0); got != "wal")
    return db.Failed("the history could not be put in write-ahead mode (" + got + ")", SQLITE_ERROR);
  return true;
}

bool Configure(sqlite::Connection& db) {
  sqlite::Api().busy_timeout(db.Handle(), kBusyTimeoutMs);
  return true;
}

// The name SQLite opens for the first look. In a folder nobody may write, where the log and its
// index cannot be made, a file nobody holds open (no index beside it) is read as unchanging;
// otherwise SQLite reads the log through the index as it always does.
std::string LookingPath(const std::string& path, bool folderWritable) {
  struct stat companion {};
  if (folderWritable || ::lstat((path + "-shm").c_str(), &companion) == 0 ||
      ::lstat((path + "-wal").c_str(), &companion) == 0)
    return path;
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<VisitStore> VisitStore::Open(const std::string& folder, HistoryOpening& opening,
                                             HistoryAccess access) {
  opening = {};
  const std::string path = folder + "/" + std::string(kHistoryFileName);
  auto refuse = [&opening](HistoryState state, std::string detail) -> std::unique_ptr<VisitStore> {
    opening.state = state;
    opening.detail = std::move(detail);
    return nullptr;
  };
  // Every store, even one with no file behind it yet, talks to the library.
  if (std::string missing; sqlite::Load(&missing) == nullptr) return refuse(HistoryState::kRefused, missing);

  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return refuse(HistoryState::kRefused, path + ": " + std::strerror(errno));
    if (access == HistoryAccess::kRead) {
      opening.state = HistoryState::kReadOnly;
      opening.detail = path + ": no history yet";
      return std::make_unique<SqliteVisitStore>(true);
    }
    // A new file, ours alone from its first byte whatever the umask; never through a link.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EACCES || errno == EROFS || errno == EPERM) {
        opening.state = HistoryState::kReadOnly;
        opening.detail = folder + ": " + std::strerror(errno);
        return std::make_unique<SqliteVisitStore>(true);
      }
      return refuse(HistoryState::kRefused, path + ": " + std::strerror(errno));
    }
    const bool owned = ::fchmod(fd, 0600) == 0 && ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!owned) return refuse(HistoryState::kRefused, path + ": " + std::strerror(errno));
  } else if (std::string refusal = FileRefusal(path, st); !refusal.empty()) {
    return refuse(HistoryState::kRefused, std::move(refusal));
  }
  // SQLite's companions follow the same rule (it writes through them as through the file).
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    struct stat companion {};
    if (::lstat((path + suffix).c_str(), &companion) == 0)
      if (std::string refusal = FileRefusal(path + suffix, companion); !refusal.empty())
        return refuse(HistoryState::kRefused, std::move(refusal));
  }

  // First a look that cannot write: a damaged or foreign file is left exactly as it is.
  // A file without its owner's write bit is protected, even from root, as the dossier files are.
  const bool folderWritable = ::access(folder.c_str(), W_OK) == 0 && ::access(path.c_str(), W_OK) == 0 &&
                              (st.st_mode & S_IWUSR) != 0;
  const bool writing = access == HistoryAccess::kReadWrite && folderWritable;
  auto store = std::make_unique<SqliteVisitStore>(true);
  sqlite::Connection& db = store->Db();
  const std::string looking = LookingPath(path, folderWritable);
  if (!db.Open(looking, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (looking != path ? SQLITE_OPEN_URI : 0)))
    return refuse(HistoryState::kDamaged, db.Error());
  Configure(db);
  int version = 0;
  bool damaged = false;
  std::string problem = Probe(db, version, damaged);
  // A write cut short (a kill, a power cut) left a journal that only a writer may play back;
  // SQLite's own recovery, which the look by the writer below does first.
  const bool recovery = !problem.empty() && (db.ErrorCode() & 0xFF) == SQLITE_READONLY && folderWritable;
  if (!problem.empty() && !recovery) {
    // A journal to play back in a folder we may not write: not damage, but unreadable here.
    const bool unplayed = (db.ErrorCode() & 0xFF) == SQLITE_READONLY;
    return refuse(damaged && !unplayed ? HistoryState::kDamaged : HistoryState::kRefused, std::move(problem));
  }

  if (!folderWritable) {
    if (version != kSchemaVersion && version != 0)
      return refuse(HistoryState::kRefused, "the history needs bringing up to date, and the folder is read-only");
    opening.state = HistoryState::kReadOnly;
    opening.detail = access == HistoryAccess::kRead ? path : folder + ": " + std::strerror(EACCES);
    if (version == 0) db.Close();  // nothing in it yet
    return store;
  }

  // In a folder we may write, even a reader opens for writing: only it may play a journal back,
  // and only it, closing last, takes away the log and index SQLite makes beside the file.
  db.Close();
  auto writer = std::make_unique<SqliteVisitStore>(!writing);
  sqlite::Connection& rw = writer->Db();
  if (!rw.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW)) return refuse(HistoryState::kDamaged, rw.Error());
  Configure(rw);
  struct stat opened {};
  if (::lstat(path.c_str(), &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
    return refuse(HistoryState::kRefused, path + " was replaced while it was being opened");
  if (recovery) {
    if (problem = Probe(rw, version, damaged); !problem.empty())
      return refuse(damaged ? HistoryState::kDamaged : HistoryState::kRefused, std::move(problem));
  }
  if (!writing) {
    opening.state = HistoryState::kReadOnly;
    opening.detail = path;
    return writer;
  }
  if (!rw.Execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL") || !WriteAheadLog(rw) || !Migrate(rw, version))
    return refuse(HistoryState::kDamaged, rw.Error());
  opening.state = HistoryState::kReady;
  return writer;
}

std::string_view OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::kNotJudged: return "";
    case Outcome::kMuchBetter: return "mucho mejor";
    case Outcome::kBetter: return "mejor";
    case Outcome::kSame: return "igual";
    case Outcome::kWorse: return "peor";
    case Outcome::kMuchWorse: return "mucho peor";
    case Outcome::kNotAssessable: return "no valorable";
  }
  return "";
}

}  // namespace vermol
