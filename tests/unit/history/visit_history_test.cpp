// The run's hold on the history: visits and outcomes the store refused wait in memory, keep their
// order, follow a dossier's fate like committed ones, and go in at the next try.
#include <gtest/gtest.h>

#include <memory>

#include "fake_visit_store.h"
#include "history/visit_history.h"

namespace vermol {
namespace {

using testing::FakeVisitStore;

HistoryPatient Patient(const char* name, std::int32_t stamp) { return {MakeName(name), stamp, false}; }

DateTime Day(int day) {
  DateTime t;
  t.year = 2026;
  t.month = 11;
  t.day = day;
  t.hour = 10;
  return t;
}

Visit VisitOf(const HistoryPatient& patient, int day, const char* remedy) {
  Visit v;
  v.patient = patient;
  v.when = Day(day);
  v.prescription.remedyName = remedy;
  return v;
}

struct Held {
  VisitHistory history;
  FakeVisitStore* store;
  Held() {
    auto fake = std::make_unique<FakeVisitStore>();
    store = fake.get();
    history.store = std::move(fake);
  }
};

TEST(VisitHistory, RefusedVisitsWaitInOrderAndGoInAtTheNextTry) {
  Held h;
  const HistoryPatient ana = Patient("ANA", 100);
  h.store->failing = true;
  EXPECT_FALSE(h.history.Record(VisitOf(ana, 2, "SEPIA")));
  EXPECT_FALSE(h.history.Record(VisitOf(ana, 9, "ARNICA")));
  EXPECT_EQ(h.history.LastError(), "database or disk is full");
  // Newest first, the pending ones counted: the outcome question finds the latest.
  const std::vector<Visit> seen = h.history.VisitsOf(ana);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].prescription.remedyName, "ARNICA");
  // Judging a visit that is still pending sets it in memory, to go in with it.
  EXPECT_TRUE(h.history.RecordOutcome(seen[1], Outcome::kBetter, "duerme", Day(9)));
  EXPECT_FALSE(h.history.RetryPending());
  h.store->failing = false;
  EXPECT_TRUE(h.history.RetryPending());
  ASSERT_EQ(h.store->visits.size(), 2u);
  EXPECT_EQ(h.store->visits[0].prescription.remedyName, "SEPIA");
  EXPECT_EQ(h.store->visits[0].outcome, Outcome::kBetter);
  EXPECT_EQ(h.store->visits[0].outcomeNote, "duerme");
  EXPECT_EQ(h.store->visits[1].prescription.remedyName, "ARNICA");
  EXPECT_FALSE(h.history.HasPending());
}

TEST(VisitHistory, ARefusedOutcomeOfACommittedVisitWaitsToo) {
  Held h;
  const HistoryPatient ana = Patient("ANA", 100);
  ASSERT_TRUE(h.history.Record(VisitOf(ana, 2, "SEPIA")));
  const Visit committed = h.history.VisitsOf(ana).front();
  h.store->failing = true;
  EXPECT_FALSE(h.history.RecordOutcome(committed, Outcome::kWorse, "", Day(20)));
  EXPECT_NE(UnrecordedVisitsNote(h.history).find("1 resultado(s)"), std::string::npos);
  h.store->failing = false;
  EXPECT_TRUE(h.history.RetryPending());
  EXPECT_EQ(h.store->visits[0].outcome, Outcome::kWorse);
  EXPECT_EQ(UnrecordedVisitsNote(h.history), "");
}

// A fate reaches the pending visits as it reaches the committed ones.
TEST(VisitHistory, PendingVisitsFollowTheDossiersFate) {
  const HistoryPatient ana = Patient("ANA", 100), anaLater = Patient("ANA", 200);
  const struct {
    const char* label;
    bool forget;  // the dossier deleted (else replaced)
    HistoryFate fate;
    std::size_t left;
    HistoryPatient owner;
  } cases[] = {
      {"Follows", false, HistoryFate::kFollows, 1, anaLater},
      {"Archived", false, HistoryFate::kArchived, 1, HistoryPatient{ana.name, ana.stamp, true}},
      {"Goes", false, HistoryFate::kGoes, 0, {}},
      {"DeletedArchived", true, HistoryFate::kArchived, 1, HistoryPatient{ana.name, ana.stamp, true}},
      {"DeletedGoes", true, HistoryFate::kGoes, 0, {}},
  };
  for (const auto& c : cases) {
    Held h;
    h.store->failing = true;
    h.history.Record(VisitOf(ana, 2, "SEPIA"));
    h.store->failing = false;
    const bool applied = c.forget ? h.history.Forget(ana, c.fate) : h.history.Reassign(ana, anaLater, c.fate);
    ASSERT_TRUE(applied) << c.label;
    ASSERT_EQ(h.history.pendingVisits.size(), c.left) << c.label;
    if (c.left > 0) {
      EXPECT_EQ(h.history.pendingVisits[0].patient, c.owner) << c.label;
    }
  }
}

// Without a store nothing is written and nothing claims to be.
TEST(VisitHistory, AReadOnlyStoreTakesNothing) {
  Held h;
  h.store->readOnly = true;
  EXPECT_FALSE(h.history.Writable());
  EXPECT_FALSE(h.history.Reassign(Patient("ANA", 1), Patient("ANA", 2), HistoryFate::kFollows));
  EXPECT_FALSE(h.history.Forget(Patient("ANA", 1), HistoryFate::kGoes));
  EXPECT_TRUE(h.store->calls.empty());
}

}  // namespace
}  // namespace vermol
