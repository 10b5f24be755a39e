// The store over a temporary folder: what is recorded comes back whole, in the right order, and
// follows the dossier's life.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "history/visit_store.h"
#include "history_fixtures.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::Patient;
using test::SampleVisit;
using test::TempDirectory;

std::unique_ptr<VisitStore> OpenReady(const TempDirectory& folder) {
  HistoryOpening opening;
  auto store = VisitStore::Open(folder.Path(), opening);
  EXPECT_EQ(opening.state, HistoryState::kReady) << opening.detail;
  return store;
}

void ExpectSameVisit(const Visit& got, const Visit& want) {
  EXPECT_EQ(got.id, want.id);
  EXPECT_EQ(got.patient, want.patient);
  EXPECT_EQ(PackDosDateTime(got.when), PackDosDateTime(want.when));
  EXPECT_EQ(got.when.hundredths, want.when.hundredths);
  EXPECT_EQ(got.when.dayOfWeek, want.when.dayOfWeek);
  EXPECT_EQ(got.profile, want.profile);
  ASSERT_EQ(got.ranking.size(), want.ranking.size());
  for (std::size_t i = 0; i < got.ranking.size(); ++i) {
    EXPECT_EQ(got.ranking[i].remedy, want.ranking[i].remedy);
    EXPECT_EQ(got.ranking[i].name, want.ranking[i].name);
    EXPECT_EQ(got.ranking[i].uncertainty, want.ranking[i].uncertainty);
  }
  EXPECT_EQ(got.prescription.remedy, want.prescription.remedy);
  EXPECT_EQ(got.prescription.remedyName, want.prescription.remedyName);
  EXPECT_EQ(got.prescription.potency, want.prescription.potency);
  EXPECT_EQ(got.prescription.posology, want.prescription.posology);
  EXPECT_EQ(got.prescription.note, want.prescription.note);
  EXPECT_EQ(got.outcome, want.outcome);
  EXPECT_EQ(got.outcomeNote, want.outcomeNote);
  EXPECT_EQ(got.outcomeWhen.has_value(), want.outcomeWhen.has_value());
}

TEST(VisitStore, AVisitComesBackWholeAfterReopening) {
  TempDirectory folder;
  Visit visit = SampleVisit(Patient("Garc\xa1" "a L\xa2pez", 0x5A3C2100), 3);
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

TEST(VisitStore, TheFileIsTheOwnersAloneWhateverTheUmask) {
  TempDirectory folder;
  const mode_t before = ::umask(0);
  OpenReady(folder);
  ::umask(before);
  EXPECT_EQ(folder.Permissions("Historia.db") & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace vermol
