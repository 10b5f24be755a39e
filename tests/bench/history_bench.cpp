// The follow-up history's speed, each beside its floor: bare SQLite doing the same rows on the
// same settings (WAL, synchronous=FULL), prepared once, with nothing of the store around it.
//   Recording a visit, its fsync included: one visit row and its ten ranking rows committed.
//   Opening a history of 200 visits: opening the file and reading one patient's visits whole.
// The folders are under the temporary folder ($TMPDIR), on its disk: the fsync is the disk's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "history/history_text.h"
#include "history/visit_store.h"
#include "temp_directory.h"

namespace vermol {
namespace {

// The literal is split after \xa1 because the next letter, a, is itself a hex digit: unsplit, the
// escape would take it in and no longer fit a char. The p after \xa2 is not one, so no split is
// needed there.
const HistoryPatient kPatient{MakeName("Garc\xa1" "a L\xa2pez"), 0x5A3C2100, false};

// Builds a visit from n alone, with no random source, so that every run stores the same rows. The
// id is not set here; a caller that needs one assigns it.
Visit SampleVisit(int n) {
  Visit visit;
  visit.patient = kPatient;
  // One visit a day in months of 28 days, so that each date exists in any month and later n give
  // later dates: n = 199 gives month 1 + 7 = 8 and day 1 + 3 = 4 of 2020, and n = 336 starts 2021.
  visit.when.year = 2020 + n / 336;
  visit.when.month = 1 + n / 28 % 12;
  visit.when.day = 1 + n % 28;
  visit.when.hour = 10;
  visit.when.dayOfWeek = DayOfWeek(visit.when.year, visit.when.month, visit.when.day);
  // Every fifth symptom keeps the profile's initial value, and which ones shifts with n; the
  // others get grades 0 to 9.
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom)
    if ((symptom + n) % 5 != 0) visit.profile[symptom] = static_cast<std::int8_t>((symptom * 7 + n) % 10);
  // Remedy numbers stay within 1 to 398 and do not repeat within a visit, since the largest
  // offset, 9 * 37 = 333, is below 398. For n = 0 they are 1, 38, 75 and so on up to 334.
  for (int rank = 0; rank < 10; ++rank)
    visit.ranking.push_back({static_cast<std::int16_t>(1 + (n * 13 + rank * 37) % 398), MakeName("NAT-M"), 3.25 + rank});
  visit.prescription = {12, "Natrum muriaticum", "200 K", "una dosis en ayunas", "Mejor del sue\xa4o\nvuelve en 6 semanas"};
  return visit;
}

// The floor's file: the store's tables, made by SQLite alone.
constexpr const char* kFloorSchema = R"sql(
PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;
CREATE TABLE IF NOT EXISTS patient(id INTEGER PRIMARY KEY, name TEXT, stamp INTEGER, archived INTEGER);
CREATE TABLE IF NOT EXISTS visit(id INTEGER PRIMARY KEY, patient INTEGER, at TEXT, profile TEXT, remedy INTEGER,
  remedy_name TEXT, potency TEXT, posology TEXT, note TEXT, outcome INTEGER, outcome_note TEXT, outcome_at TEXT);
CREATE INDEX IF NOT EXISTS visit_of_patient ON visit(patient, at);
CREATE TABLE IF NOT EXISTS ranking(visit INTEGER, rank INTEGER, remedy INTEGER, name TEXT, uncertainty REAL,
  PRIMARY KEY (visit, rank)) WITHOUT ROWID;
INSERT OR IGNORE INTO patient VALUES (1, 'García López........', 1513889024, 0);
)sql";

// Owns one connection and its two insert statements, compiled once here so that Insert pays only
// for binding and stepping them.
struct FloorDb {
  sqlite3* db = nullptr;
  sqlite3_stmt* visit = nullptr;
  sqlite3_stmt* rank = nullptr;
  explicit FloorDb(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    // The tables must exist before the statements below are prepared, because SQLite resolves
    // table names when it compiles them.
    sqlite3_exec(db, kFloorSchema, nullptr, nullptr, nullptr);
    // The NULL id lets SQLite number the row, so the same visit can be inserted again and again
    // without a key conflict.
    sqlite3_prepare_v2(db, "INSERT INTO visit VALUES (NULL, 1, ?1, ?2, 12, ?3, ?4, ?5, ?6, 0, '', NULL)", -1, &visit,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ranking VALUES (?1, ?2, ?3, ?4, ?5)", -1, &rank, nullptr);
  }
  ~FloorDb() {
    // Statements go before the connection: sqlite3_close refuses to close while any is left
    // unfinalized.
    sqlite3_finalize(visit);
    sqlite3_finalize(rank);
    sqlite3_close(db);
  }
  // The same texts the store writes, made beforehand: the floor converts nothing.
  void Insert(const std::string& at, const std::string& profile, const Visit& v) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const std::string texts[] = {at, profile, "Natrum muriaticum", "200 K", "una dosis en ayunas",
                                 "Mejor del sueño\nvuelve en 6 semanas"};
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so texts must outlive the
    // step below. Parameters count from 1, hence i + 1.
    for (int i = 0; i < 6; ++i) sqlite3_bind_text(visit, i + 1, texts[i].c_str(), -1, SQLITE_STATIC);
    sqlite3_step(visit);
    // Without the reset, the next call's binds on this statement would be refused.
    sqlite3_reset(visit);
    // Links the ranking rows to the visit just inserted.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
    for (int r = 0; r < 10; ++r) {
      sqlite3_bind_int64(rank, 1, id);
      sqlite3_bind_int(rank, 2, r + 1);
      sqlite3_bind_int(rank, 3, v.ranking[static_cast<std::size_t>(r)].remedy);
      sqlite3_bind_text(rank, 4, "NAT-M...............", -1, SQLITE_STATIC);
      sqlite3_bind_double(rank, 5, v.ranking[static_cast<std::size_t>(r)].uncertainty);
      sqlite3_step(rank);
      sqlite3_reset(rank);
    }
    // With synchronous=FULL in WAL mode the commit syncs the log, so the eleven rows share one
    // fsync.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

void RecordVisit(benchmark::State& state) {
  test::TempDirectory folder;
  HistoryOpening opening;
  auto store = VisitStore::Open(folder.Path(), opening);
  int n = 0;
  for (auto _ : state) {
    Visit visit = SampleVisit(n++);
    if (!store->Record(visit)) state.SkipWithError(store->LastError().c_str());
  }
}
// Wall time, because waiting for the disk uses hardly any CPU time and would otherwise go
// uncounted.
BENCHMARK(RecordVisit)->Unit(benchmark::kMillisecond)->UseRealTime();

void RecordVisitFloor(benchmark::State& state) {
  test::TempDirectory folder;
  FloorDb floor(folder / "Floor.db");
  const Visit visit = SampleVisit(0);
  // Converted once, outside the timed loop, which leaves only SQLite's work to measure.
  const std::string at = DateTimeToFile(visit.when), profile = ProfileToFile(visit.profile);
  for (auto _ : state) floor.Insert(at, profile, visit);
}
BENCHMARK(RecordVisitFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kVisits = 200;

void OpenHistory(benchmark::State& state) {
  test::TempDirectory folder;
  {
    HistoryOpening opening;
    auto store = VisitStore::Open(folder.Path(), opening);
    std::vector<Visit> visits;
    // Ids 1 to 200 are assigned here; the comma keeps both steps in the loop's single statement.
    for (int n = 0; n < kVisits; ++n) visits.push_back(SampleVisit(n)), visits.back().id = n + 1;
    store->Restore(visits);
  }
  // The store and the visits are local to the body, so their release is timed along with opening
  // and reading.
  for (auto _ : state) {
    HistoryOpening opening;
    auto store = VisitStore::Open(folder.Path(), opening);
    const std::vector<Visit> visits = store->VisitsOf(kPatient);
    // Keeps a short or empty read from passing as a fast one.
    if (visits.size() != kVisits) state.SkipWithError("not 200 visits");
    benchmark::DoNotOptimize(visits.data());
  }
}
BENCHMARK(OpenHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenHistoryFloor(benchmark::State& state) {
  test::TempDirectory folder;
  const std::string path = folder / "Floor.db";
  {
    FloorDb floor(path);
    sqlite3_exec(floor.db, "BEGIN", nullptr, nullptr, nullptr);
    for (int n = 0; n < kVisits; ++n) {
      const Visit visit = SampleVisit(n);
      floor.Insert(DateTimeToFile(visit.when), ProfileToFile(visit.profile), visit);
    }
  }
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* visits = nullptr;
    sqlite3_stmt* ranks = nullptr;
    // The index on (patient, at) can serve both the filter and the order, without a separate sort.
    sqlite3_prepare_v2(db, "SELECT * FROM visit WHERE patient = 1 ORDER BY at DESC", -1, &visits, nullptr);
    // One join fetches the rankings of all the visits, 200 * 10 = 2000 rows, instead of a query
    // per visit.
    sqlite3_prepare_v2(db, "SELECT r.* FROM ranking r JOIN visit v ON v.id = r.visit WHERE v.patient = 1", -1, &ranks,
                       nullptr);
    std::size_t bytes = 0;
    int rows = 0;
    while (sqlite3_step(visits) == SQLITE_ROW) {
      ++rows;
      // Asking for the size makes SQLite fetch each of the 12 columns, numbers being turned into
      // text; the sum gives the reads a result to keep.
      for (int c = 0; c < 12; ++c) bytes += static_cast<std::size_t>(sqlite3_column_bytes(visits, c));
    }
    while (sqlite3_step(ranks) == SQLITE_ROW) bytes += static_cast<std::size_t>(sqlite3_column_bytes(ranks, 3));
    sqlite3_finalize(visits);
    sqlite3_finalize(ranks);
    sqlite3_close(db);
    if (rows != kVisits) state.SkipWithError("not 200 visits");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(OpenHistoryFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vermol

BENCHMARK_MAIN();
