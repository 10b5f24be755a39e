// The store over a temporary folder: what is recorded comes back whole, in the right order, and
// follows the dossier's life.
#include "history/visit_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "history/history_text.h"
#include "history_fixtures.h"
#include "raw_sqlite.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::At;
using test::ExpectSameVisit;
using test::OpenReady;
using test::Patient;
using test::SampleVisit;
using test::TempDirectory;

TEST(VisitStore, AVisitComesBackWholeAfterReopening) {
  TempDirectory folder;
  Visit visit = SampleVisit(Patient("Garc\xa1" "a L\xa2pez", 0x5A3C2100), 3);
  visit.outcome = Outcome::kBetter;
  visit.outcomeNote = "duerme mejor\nmenos ansiedad";
  visit.outcomeWhen = At(2026, 5, 2);
  {
    auto store = OpenReady(folder);
    ASSERT_TRUE(store->Record(visit)) << store->LastError();
    EXPECT_GT(visit.id, 0);
  }
  auto store = OpenReady(folder);
  const auto found = store->Find(visit.id);
  ASSERT_TRUE(found.has_value());
  ExpectSameVisit(*found, visit);
  const auto visits = store->VisitsOf(visit.patient);
  ASSERT_EQ(visits.size(), 1u);
  ExpectSameVisit(visits[0], visit);
  EXPECT_FALSE(store->Find(visit.id + 1).has_value());
}

// The file holds UTF-8, so that another program reads the names and notes as written.
TEST(VisitStore, TheFileHoldsTheTextsInUtf8) {
  TempDirectory folder;
  Visit visit = SampleVisit(Patient("Mu\xa4oz", 7), 1);
  ASSERT_TRUE(OpenReady(folder)->Record(visit));
  const std::string path = folder / "Historia.db";
  EXPECT_EQ(test::RawText(path, "SELECT name FROM patient"), "Muñoz...............");
  EXPECT_EQ(test::RawText(path, "SELECT note FROM visit"), "Mejoría del sueño\nvuelve en 1 semanas");
}

TEST(VisitStore, APatientsVisitsComeNewestFirstAndOnlyTheirs) {
  TempDirectory folder;
  auto store = OpenReady(folder);
  // Two dossiers of the same name told apart by their stamp, and another patient between.
  const HistoryPatient ana = Patient("Ana Ruiz", 100), otherAna = Patient("Ana Ruiz", 200), luis = Patient("Luis", 100);
  const int months[] = {3, 1, 7, 5};
  for (int i = 0; i < 4; ++i) {
    Visit visit = SampleVisit(ana, i);
    visit.when = At(2026, months[i], 10);
    ASSERT_TRUE(store->Record(visit));
    Visit other = SampleVisit(i % 2 ? otherAna : luis, i + 10);
    ASSERT_TRUE(store->Record(other));
  }
  std::vector<int> got;
  for (const Visit& visit : store->VisitsOf(ana)) {
    EXPECT_EQ(visit.patient, ana);
    got.push_back(visit.when.month);
  }
  EXPECT_EQ(got, (std::vector<int>{7, 5, 3, 1}));
  EXPECT_EQ(store->VisitsOf(otherAna).size(), 2u);
  EXPECT_TRUE(store->VisitsOf(Patient("Nadie", 100)).empty());
  EXPECT_EQ(store->Patients(), (std::vector<HistoryPatient>{ana, otherAna, luis}));
}

TEST(VisitStore, TheOutcomeBelongsToTheEarlierVisit) {
  TempDirectory folder;
  auto store = OpenReady(folder);
  const HistoryPatient patient = Patient("Eva", 5);
  Visit first = SampleVisit(patient, 1), second = SampleVisit(patient, 2);
  ASSERT_TRUE(store->Record(first));
  ASSERT_TRUE(store->Record(second));
  ASSERT_TRUE(store->RecordOutcome(first.id, Outcome::kMuchWorse, "agravaci\xa2n\nde la piel", At(2026, 9, 1)));
  const auto judged = store->Find(first.id), untouched = store->Find(second.id);
  EXPECT_EQ(judged->outcome, Outcome::kMuchWorse);
  EXPECT_EQ(judged->outcomeNote, "agravaci\xa2n\nde la piel");
  ASSERT_TRUE(judged->outcomeWhen.has_value());
  EXPECT_EQ(PackDosDateTime(*judged->outcomeWhen), PackDosDateTime(At(2026, 9, 1)));
  EXPECT_EQ(untouched->outcome, Outcome::kNotJudged);
  EXPECT_FALSE(untouched->outcomeWhen.has_value());
  EXPECT_FALSE(store->RecordOutcome(second.id + 1, Outcome::kSame, "", At(2026, 9, 1)));
}

// A text past its limit is refused whole, never cut, and nothing is written.
TEST(VisitStore, AVisitPastItsLimitsIsRefusedWhole) {
  struct Case {
    const char* what;
    void (*spoil)(Visit&);
  };
  const Case cases[] = {
      {"remedy name", [](Visit& v) { v.prescription.remedyName = std::string(31, 'a'); }},
      {"potency", [](Visit& v) { v.prescription.potency = std::string(16, '1'); }},
      {"posology", [](Visit& v) { v.prescription.posology = std::string(41, 'x'); }},
      {"note of five lines", [](Visit& v) { v.prescription.note = "a\nb\nc\nd\ne"; }},
      {"note line of 61", [](Visit& v) { v.prescription.note = "a\n" + std::string(61, 'b'); }},
      {"eleven remedies", [](Visit& v) { v.ranking.resize(11); }},
      {"grade 10", [](Visit& v) { v.profile[4] = 10; }},
      {"no such day", [](Visit& v) { v.when.month = 2, v.when.day = 30; }},
  };
  TempDirectory folder;
  auto store = OpenReady(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Visit visit = SampleVisit(Patient("Ana", 1), 1);
    c.spoil(visit);
    EXPECT_FALSE(store->Record(visit));
    EXPECT_FALSE(store->LastError().empty());
  }
  EXPECT_TRUE(store->AllVisits().empty());
  // The limits themselves are kept.
  Visit full = SampleVisit(Patient("Ana", 1), 1);
  full.prescription.remedyName = std::string(30, 'a');
  full.prescription.potency = std::string(15, '1');
  full.prescription.posology = std::string(40, 'x');
  full.prescription.note = std::string(60, 'a') + "\n" + std::string(60, 'b') + "\nc\nd";
  ASSERT_TRUE(store->Record(full)) << store->LastError();
  ExpectSameVisit(*store->Find(full.id), full);
}

// What each choice at a dossier's change does to its visits; nothing is left without a patient.
TEST(VisitStore, TheVisitsFollowTheDossiersLife) {
  const HistoryPatient from = Patient("Ana", 1), to = Patient("Ana Mar\xa1" "a", 2);
  struct Case {
    const char* what;
    bool (*act)(VisitStore&, const HistoryPatient&, const HistoryPatient&);
    std::size_t fromVisits, toVisits;
    bool fromArchived;
  };
  const Case cases[] = {
      {"renamed, history follows", [](VisitStore& s, const HistoryPatient& f, const HistoryPatient& t) {
         return s.Reassign(f, t, HistoryFate::kFollows); }, 0, 2, false},
      {"renamed, history goes", [](VisitStore& s, const HistoryPatient& f, const HistoryPatient& t) {
         return s.Reassign(f, t, HistoryFate::kGoes); }, 0, 0, false},
      {"replaced, history archived", [](VisitStore& s, const HistoryPatient& f, const HistoryPatient& t) {
         return s.Reassign(f, t, HistoryFate::kArchived); }, 2, 0, true},
      {"deleted, history goes", [](VisitStore& s, const HistoryPatient& f, const HistoryPatient&) {
         return s.Forget(f, HistoryFate::kGoes); }, 0, 0, false},
      {"deleted, history archived", [](VisitStore& s, const HistoryPatient& f, const HistoryPatient&) {
         return s.Forget(f, HistoryFate::kArchived); }, 2, 0, true},
      {"deleted, kept as it follows nothing", [](VisitStore& s, const HistoryPatient& f, const HistoryPatient&) {
         return s.Forget(f, HistoryFate::kFollows); }, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory folder;
    auto store = OpenReady(folder);
    for (int i = 0; i < 2; ++i) {
      Visit visit = SampleVisit(from, i);
      ASSERT_TRUE(store->Record(visit));
    }
    Visit bystander = SampleVisit(Patient("Luis", 1), 9);
    ASSERT_TRUE(store->Record(bystander));
    ASSERT_TRUE(c.act(*store, from, to)) << store->LastError();
    const auto fromVisits = store->VisitsOf(from), toVisits = store->VisitsOf(to);
    EXPECT_EQ(fromVisits.size(), c.fromVisits);
    EXPECT_EQ(toVisits.size(), c.toVisits);
    EXPECT_EQ(store->VisitCount(from), c.fromVisits);
    EXPECT_EQ(store->VisitCount(to), c.toVisits);
    for (const Visit& visit : fromVisits) EXPECT_EQ(visit.patient.archived, c.fromArchived);
    for (const Visit& visit : toVisits) EXPECT_EQ(visit.patient, to);
    EXPECT_EQ(store->VisitsOf(bystander.patient).size(), 1u);
    // The ranking rows go with their visits (foreign keys on), and none stays behind.
    const std::string path = folder / "Historia.db";
    EXPECT_EQ(test::RawText(path, "SELECT count(*) FROM ranking"), std::to_string((c.fromVisits + c.toVisits + 1) * 10));
    EXPECT_EQ(test::RawText(path, "SELECT count(*) FROM ranking WHERE visit NOT IN (SELECT id FROM visit)"), "0");
  }
}

// Replacing a dossier by one that has a history of its own: the two histories join.
TEST(VisitStore, FollowingOntoAPatientWithAHistoryJoinsThem) {
  TempDirectory folder;
  auto store = OpenReady(folder);
  const HistoryPatient from = Patient("Ana", 1), to = Patient("Ana R", 2);
  Visit a = SampleVisit(from, 1), b = SampleVisit(to, 2);
  ASSERT_TRUE(store->Record(a));
  ASSERT_TRUE(store->Record(b));
  ASSERT_TRUE(store->Reassign(from, to, HistoryFate::kFollows));
  EXPECT_EQ(store->VisitsOf(to).size(), 2u);
  EXPECT_EQ(store->Patients(), (std::vector<HistoryPatient>{to}));
}

TEST(VisitStore, TheFileAndItsLogAreTheOwnersAloneWhateverTheUmask) {
  TempDirectory folder;
  const mode_t before = ::umask(0);
  auto store = OpenReady(folder);
  Visit visit = SampleVisit(Patient("Ana", 1), 1);
  ASSERT_TRUE(store->Record(visit));
  ::umask(before);
  const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  EXPECT_EQ(folder.Permissions("Historia.db") & std::filesystem::perms::all, ownerOnly);
  ASSERT_TRUE(folder.Has("Historia.db-wal"));
  EXPECT_EQ(folder.Permissions("Historia.db-wal") & std::filesystem::perms::all, ownerOnly);
}

TEST(VisitStore, TheFileIsInWriteAheadModeAtTheCurrentSchema) {
  TempDirectory folder;
  OpenReady(folder);
  const std::string path = folder / "Historia.db";
  EXPECT_EQ(test::RawText(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(test::RawText(path, "PRAGMA user_version"), "1");
  EXPECT_EQ(test::RawText(path, "PRAGMA application_id"), std::to_string(0x56726D48));
}

// Another program may hold the file open: reading goes on while it writes.
TEST(VisitStore, TwoOpeningsSeeEachOthersVisits) {
  TempDirectory folder;
  auto first = OpenReady(folder), second = OpenReady(folder);
  Visit visit = SampleVisit(Patient("Ana", 1), 1);
  ASSERT_TRUE(first->Record(visit));
  EXPECT_EQ(second->VisitsOf(visit.patient).size(), 1u);
  Visit more = SampleVisit(Patient("Ana", 1), 2);
  ASSERT_TRUE(second->Record(more));
  EXPECT_EQ(first->VisitsOf(visit.patient).size(), 2u);
}

// A second program writing (the tool importing, say) holds the file a moment: recording waits for
// it rather than failing.
TEST(VisitStore, RecordingWaitsForAnotherWriter) {
  TempDirectory folder;
  auto store = OpenReady(folder);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "Historia.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  Visit visit = SampleVisit(Patient("Ana", 1), 1);
  const bool recorded = store->Record(visit);
  release.join();
  sqlite3_close(other);
  EXPECT_TRUE(recorded) << store->LastError();
}

}  // namespace
}  // namespace vermol
