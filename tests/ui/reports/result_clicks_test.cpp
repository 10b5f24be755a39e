// The mouse over the probable remedies and the question list: a click on a remedy's line explains
// it as its digit does, a click chooses a question and a double click goes to it as Enter does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/question_ranking.h"
#include "screen_kit/commands.h"
#include "reports/screens/result_windows.h"
#include "reports_fixture.h"

namespace vermol {
namespace {

using testing::ReportsHarness;

ScriptStep Click(int x, int y) { return ScriptStep::Mouse(MouseAction::kClick, {x, y}); }
ScriptStep DoubleClick(int x, int y) { return ScriptStep::Mouse(MouseAction::kDoubleClick, {x, y}); }

CommandId RunSummary(ReportsHarness& h) {
  MainApplication& app = h.Start();
  h.Grade(testing::kDozen);
  app.SetHelpContext(hc::kSymptomPage);
  const CommandId result = OpenCaseSummary(h.Results(), *app.GetDesktop());
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  return result;
}

TEST(RemediesWindowMouse, AClickOnARemedyExplainsItAndElsewhereDoesNothing) {
  ReportsHarness h;
  h.terminal.Key(key::kEnter);
  // The listing's header (screen row 2), the blank row under it and the right-hand border.
  h.terminal.Add({Click(10, 2), Click(10, 3), Click(79, 6)});
  h.Then([&] {
    EXPECT_TRUE(h.Shows("-=- Remedios probables -=-"));
    EXPECT_EQ(h.terminal.ToneCount(), 0);
  });
  // Place 1 is on screen row 4, place 3 on row 6.
  h.terminal.Add(Click(30, 6));
  h.Then([&] { EXPECT_TRUE(h.Shows("Remedio 3/ ")); });
  h.terminal.Key(key::kEsc);
  // Place 10, on row 13 (whose label a tie with the place above may leave blank): its name.
  std::string tenth;
  h.Then([&] { tenth = h.Row(13).substr(12, 20); });
  h.terminal.Add(Click(8, 13));
  h.Then([&] {
    while (!tenth.empty() && tenth.back() == ' ') tenth.pop_back();
    EXPECT_FALSE(tenth.empty());
    EXPECT_TRUE(h.Shows("-=- Por qu")) << tenth;
    EXPECT_TRUE(h.Shows(tenth + "   ")) << tenth;
  });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h), cmd::kQuit);
}

TEST(QuestionListMouse, AClickChoosesAQuestionAndADoubleClickGoesToIt) {
  ReportsHarness h;
  int symptom = 0;
  std::uint8_t chosen = 0;
  h.terminal.Key(key::kEnter).Keys("?");
  h.Then([&] { chosen = h.terminal.Attribute(2, 3); });
  // Question 3 is on rows 7 and 8 (two rows each under the heading on row 2).
  h.terminal.Add(Click(20, 8));
  h.Then([&] {
    EXPECT_EQ(h.terminal.Attribute(2, 7), chosen);
    EXPECT_NE(h.terminal.Attribute(2, 3), chosen);
  });
  h.terminal.Add(Click(20, 2));  // the heading chooses nothing
  h.Then([&] {
    EXPECT_EQ(h.terminal.Attribute(2, 7), chosen);
    symptom = ListedQuestions(RankQuestions(h.GetSession().profile.current, h.GetSession().factors,
                                            RemedyPictures(h.GetSession().factors, h.GetSession().materiaMedica),
                                            [&](int s) { return h.GetSession().questionnaire.Reachable(s); },
                                            kQuestionsListed))[1]
                  .symptom;
  });
  h.terminal.Add({Click(20, 5), DoubleClick(20, 5)});
  EXPECT_EQ(RunSummary(h), cmd::kGoToSymptom);
  EXPECT_EQ(h.GetSession().walk.pendingSymptom, symptom);
}

}  // namespace
}  // namespace vermol
