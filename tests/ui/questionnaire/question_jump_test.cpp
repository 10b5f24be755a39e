// The question list's choice taken through the whole walk: from each of its levels, the summary,
// the probable remedies and the list over it, Enter on a question ends on the symptom's page with
// the levels above it those of the symptom, and the walk goes on there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/question_ranking.h"
#include "reports/question_list_text.h"
#include "screen_kit/commands.h"
#include "walk_fixture.h"

namespace vermol {
namespace {

using testing::KeyList;
using testing::KeysOf;
using testing::WalkHarness;
using testing::WalkPlace;
using testing::operator+;

struct FromCase {
  std::string label;
  KeyList toStart;  // from page 7, its first symptom graded: to where the summary opens
};

void PrintTo(const FromCase& c, std::ostream* out) { *out << c.label; }

class QuestionJumps : public ::testing::TestWithParam<FromCase> {};

// The symptom of the list's first question, as the list ranks them for the case.
int FirstQuestion(WalkHarness& h) {
  Session& session = h.app->GetSession();
  const std::vector<SymptomProfile> pictures = RemedyPictures(session.factors, session.materiaMedica);
  const std::vector<Question> questions = ListedQuestions(
      RankQuestions(session.profile.current, session.factors, pictures,
                    [&](int s) { return session.questionnaire.Reachable(s); }, kQuestionsListed));
  return questions.empty() ? 0 : questions.front().symptom;
}

TEST_P(QuestionJumps, EndOnTheSymptomsPageUnderItsOwnLevels) {
  WalkHarness h;
  h.OpenMainMenu();
  // Summary, probable remedies, questions, Enter on the first.
  h.Keys(KeyList{key::kEnter, key::kEnter} + KeysOf("3") + GetParam().toStart + KeysOf("?") +
         KeyList{key::kEnter} + KeysOf("?") + KeyList{key::kEnter});
  int symptom = 0;
  WalkPlace onPage, subMenu, mainMenu;
  h.Then([&] {
    symptom = FirstQuestion(h);
    onPage = testing::PlaceOf(h);
  });
  h.Type("2");
  char graded = 0;
  h.Then([&] { graded = h.Profile().TextAt(symptom); });
  h.Keys({key::kEsc});
  h.Then([&] { subMenu = testing::PlaceOf(h); });
  h.Keys({key::kEsc});
  h.Then([&] { mainMenu = testing::PlaceOf(h); });
  // The graded case: storing it is declined, then abandoned.
  h.Keys({key::kAltX, key::kEsc, key::kEnter, key::kAltX});
  h.Run();
  ASSERT_NE(symptom, 0);
  const Questionnaire& quest = h.app->GetSession().questionnaire;
  const SymptomPlace& place = quest.Place(symptom);
  const int top = quest.Item(place.item).parent;
  EXPECT_EQ(onPage, (WalkPlace{hc::kSymptomPage, place.page, top, place.item, symptom}));
  EXPECT_EQ(graded, '2');
  EXPECT_EQ(subMenu, (WalkPlace{hc::kSubMenu, quest.Item(top).targetPage, top, place.item, 0}));
  EXPECT_EQ(mainMenu, (WalkPlace{hc::kMainMenu, kMainMenuPage, top, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, QuestionJumps,
    ::testing::Values(FromCase{"FromTheSymptomPage", {}}, FromCase{"FromItsSubMenu", {key::kEsc}},
                      FromCase{"FromTheMainMenu", {key::kEsc, key::kEsc}},
                      FromCase{"FromAnotherPageOfItsTopItem", {key::kEsc, key::kDown, key::kEnter}},
                      FromCase{"FromAnotherTopItemsPage",
                               {key::kEsc, key::kEsc, key::kDown, key::kDown, key::kEnter, key::kEnter}}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace vermol
