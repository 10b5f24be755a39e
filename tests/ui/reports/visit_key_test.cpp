// 'V' in the probable remedies: the prescription form for a case that has its dossier, with the
// ranking the window shows; a case without one is told that its visit comes when it is stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/commands.h"
#include "fake_visit_store.h"
#include "records/dossier_placement.h"
#include "records/screens/visit_recording.h"
#include "reports/screens/result_windows.h"
#include "reports_fixture.h"

namespace vermol {
namespace {

using testing::kDozen;
using testing::ReportsHarness;

struct KeyCase {
  const char* label;
  bool hasDossier;
};

class VisitKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VisitKey, RecordsTheVisitOfACaseWithItsDossier) {
  const bool hasDossier = GetParam().hasDossier;
  ReportsHarness h;
  h.terminal.Key(key::kEnter);  // the summary's Enter opens the remedies
  h.terminal.Keys("v");
  if (hasDossier) {
    h.Then([&] { EXPECT_TRUE(h.Shows("-=- Prescripci\xA2n -=-")); });
    h.terminal.Keys("sepia").Key(key::kEnter);
  } else {
    h.Then([&] { EXPECT_TRUE(h.Shows("El caso no tiene expediente todav\xA1" "a :")); });
    h.terminal.Key(key::kEsc);
  }
  h.Then([&] { EXPECT_TRUE(h.Shows("-=- Remedios probables -=-")); });
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  auto fake = std::make_unique<testing::FakeVisitStore>();
  testing::FakeVisitStore& store = *fake;
  VisitHistory& history = h.GetSession().history;
  history.store = std::move(fake);
  DossierFile& dossiers = h.GetSession().dossiers;
  ASSERT_TRUE(dossiers.managed);
  if (hasDossier) {
    dossiers.image.SetName(0, MakeName("GARCIA"));
    PlaceDossier(dossiers, 1, 1, PackDosDateTime(testing::At(2003, 6, 1, 10, 0)));
    history.casePatient = DossierPatient(dossiers.image, 1);
  }
  h.GetSession().profile.name = MakeName("GARCIA");
  h.Grade(kDozen);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kQuit);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  ASSERT_EQ(store.visits.size(), hasDossier ? 1u : 0u);
  if (!hasDossier) return;
  const Visit& v = store.visits[0];
  EXPECT_EQ(v.patient, *history.casePatient);
  EXPECT_EQ(v.prescription.remedyName, "SEPIA");
  EXPECT_NE(v.prescription.remedy, 0);
  ASSERT_EQ(v.ranking.size(), 10u);
  // The ranking as the window lists it: its first remedy's name is on the screen's listing.
  const std::string first(v.ranking[0].name.data(), static_cast<std::size_t>(EffectiveNameLength(v.ranking[0].name)));
  bool listedFirst = false;
  for (int n = 1; n <= ReportPages::kLines; ++n) {
    listedFirst = listedFirst || h.GetSession().reports.line(2, n).find(" 1/ " + first) != std::string::npos;
  }
  EXPECT_TRUE(listedFirst) << first;
  for (const auto& [symptom, grade] : kDozen) EXPECT_EQ(v.profile[symptom], grade - '0') << symptom;
}

INSTANTIATE_TEST_SUITE_P(Cases, VisitKey, ::testing::Values(KeyCase{"WithItsDossier", true}, KeyCase{"NoDossierYet", false}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vermol
