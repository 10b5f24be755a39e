// F4 on the name page opens the history of the name typed (its dossier's visits), F1 or Esc there
// come back to the name page as it was, Alt-X closes the editor.
#include <gtest/gtest.h>

#include "listed_visits.h"
#include "platform/terminal/pc_keyboard.h"
#include "screen_kit/commands.h"
#include "walk_fixture.h"

namespace vermol {
namespace {

using testing::WalkHarness;

constexpr std::int32_t kStamp = 0x30A54800;

Visit VisitOn(int day, const char* remedy) {
  Visit visit;
  visit.patient = HistoryPatient{MakeName("GARCIA"), kStamp, false};
  visit.when.year = 2004;
  visit.when.month = 2;
  visit.when.day = day;
  visit.prescription.remedyName = remedy;
  return visit;
}

void RunWithHistory(WalkHarness& h, std::vector<Visit> visits) {
  h.Start();
  h.GetSession().history.store = std::make_unique<testing::ListedVisits>(std::move(visits));
  h.app->Run();
}

TEST(NamePageHistory, F4ShowsTheVisitsOfTheNameTyped) {
  WalkHarness h;
  h.PutDossiers({ProfileRecord{MakeName("GARCIA"), kStamp, SymptomProfile{}}});
  std::vector<std::string> namePage;
  h.Keys({key::kF1});
  h.Type("garcia");
  h.Then([&] { namePage = h.terminal.Lines(); });
  h.Keys({key::kF4});
  h.Then([&] {
    EXPECT_TRUE(h.Shows("-=- Historia del paciente -=-"));
    EXPECT_TRUE(h.Shows(" Paciente : GARCIA   2 visitas"));
    // Newest first.
    EXPECT_NE(h.Row(5).find("24/02/2004"), std::string::npos);
    EXPECT_NE(h.Row(6).find(" 3/02/2004"), std::string::npos);
    EXPECT_EQ(h.Context(), hc::kHistory);
  });
  h.Keys({key::kEsc});
  h.Then([&] {
    EXPECT_EQ(h.terminal.Lines(), namePage);
    EXPECT_EQ(h.Context(), hc::kNamePageTyped);
  });
  // F1 in the history comes back to the name page too; a name without a dossier has no visits.
  h.Keys({key::kF4, key::kF1, key::kBackspace});
  h.Then([&] { EXPECT_EQ(h.Context(), hc::kNamePageTyped); });
  h.Keys({key::kF4});
  h.Then([&] { EXPECT_TRUE(h.Shows("--- Ninguna visita. ---")); });
  // Alt-X there closes the editor: the main screen's context.
  h.Keys({key::kAltX});
  h.Then([&] { EXPECT_EQ(h.Context(), hc::kMainScreen); });
  h.Keys({key::kAltX});
  RunWithHistory(h, {VisitOn(3, "SEPIA"), VisitOn(24, "SULPHUR")});
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

}  // namespace
}  // namespace vermol
