// The windows over the probable remedies on the headless screen: why a remedy (a digit per place),
// which question next ('?'), going from a question to its symptom, and printing the explanation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/question_ranking.h"
#include "screen_kit/commands.h"
#include "reports/question_list_text.h"
#include "reports/screens/result_windows.h"
#include "reports_fixture.h"

namespace vermol {
namespace {

using testing::kDozen;
using testing::ReportsHarness;

// Drives the explanation and question windows through queued keys, then checks screen text,
// colours, help contexts, the printout and the session state they leave. Each test builds its
// script first and plays it with RunSummary, which grades the profile, opens the summary and
// returns the command that closed it. Variables captured by the queued checks are filled only
// during that call. Expected questions are ranked afresh from the session by ListedQuestions, so
// they follow the sample data instead of being written out here.
constexpr std::string_view kRemediesTitle = "-=- Remedios probables -=-";
// Only the start of the title, since the remedy's name follows. 0x82 is the accented e of the DOS
// code page, because the terminal's lines hold screen bytes and not UTF-8.
constexpr std::string_view kWhyTitle = "-=- Por qu\x82 ";
constexpr std::string_view kAgreeing = "Sintomas del paciente que el remedio tiene :";
constexpr std::string_view kQuestionsTitle = "-=- Preguntas -=-";

// Rows count from 0, so 24 is the last of the screen's 25.
std::string StatusLine(const ReportsHarness& h) { return h.terminal.Line(24); }

// Opens the summary of the grades (the dozen unless told) and runs the script; the result of the
// summary.
CommandId RunSummary(ReportsHarness& h, const std::vector<std::pair<int, char>>& grades = kDozen) {
  MainApplication& app = h.Start();
  // Set before the header is refreshed, since the header and the printed heading carry the name.
  h.GetSession().profile.name = MakeName("GARCIA");
  h.Grade(grades);
  app.SetHelpContext(hc::kSymptomPage);
  app.RefreshHeader(hc::kSymptomPage);
  const CommandId result = OpenCaseSummary(h.Results(), *app.GetDesktop());
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  return result;
}

// The questions the window lists for the profile (the dozen unless told), computed as the window
// does.
std::vector<Question> ListedQuestions(Session& session) {
  const std::vector<SymptomProfile> pictures = RemedyPictures(session.factors, session.materiaMedica);
  // The inner call picks the overload that takes the ranking's result, not this function again.
  // The ranking reads the current profile, so the answer depends on when this is called: the tests
  // call it from inside the script, once the grades are entered.
  return ListedQuestions(RankQuestions(session.profile.current, session.factors, pictures,
                                       [&](int s) { return session.questionnaire.Reachable(s); }, kQuestionsListed));
}

TEST(ExplanationWindow, ADigitExplainsThatPlaceScrollsAndGoesBack) {
  ReportsHarness h;
  h.terminal.Key(key::kEnter);
  h.Then([&] { EXPECT_NE(StatusLine(h).find("? Preguntas"), std::string::npos); });
  h.terminal.Keys("1");
  std::vector<std::string> first;
  h.Then([&] {
    EXPECT_TRUE(h.Shows(kWhyTitle));
    EXPECT_TRUE(h.Shows("Remedio 1/ "));
    EXPECT_TRUE(h.Shows(kAgreeing));
    EXPECT_EQ(h.app->HelpContext(), hc::kExplanation);
    EXPECT_NE(StatusLine(h).find("F9 Imprimir"), std::string::npos);
    EXPECT_NE(StatusLine(h).find("\x18\x19 Desplazar"), std::string::npos);
    first = h.terminal.Lines();
  });
  h.terminal.Key(key::kPgDn);
  h.Then([&] {
    EXPECT_FALSE(h.Shows("Remedio 1/ ")) << "the text is longer than the window";
    EXPECT_TRUE(h.Shows(kWhyTitle));
  });
  // One page down is undone by the page up alone; the line up on either side of it asks for more,
  // so an equal screen proves that the top is a stop.
  h.terminal.Key(key::kUp).Key(key::kPgUp).Key(key::kUp);
  h.Then([&] { EXPECT_EQ(h.terminal.Lines(), first) << "back at the top, and no further"; });
  std::vector<std::string> last;
  h.terminal.Key(key::kEnd);
  h.Then([&] { last = h.terminal.Lines(); });
  h.terminal.Key(key::kDown).Key(key::kPgDn);
  h.Then([&] {
    // Without this, a text that fits the window would pass the next comparison with no scrolling
    // at all.
    EXPECT_NE(last, first);
    EXPECT_EQ(h.terminal.Lines(), last) << "End showed the last line: nothing below it";
  });
  h.terminal.Key(key::kHome);
  h.Then([&] { EXPECT_EQ(h.terminal.Lines(), first) << "Home: the top again"; });
  h.terminal.Key(key::kEsc);
  h.Then([&] {
    EXPECT_FALSE(h.Shows(kWhyTitle));
    EXPECT_TRUE(h.Shows(kRemediesTitle));
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedies);
  });
  h.terminal.Keys("0");  // the tenth
  h.Then([&] { EXPECT_TRUE(h.Shows("Remedio 10/ ")); });
  // Alt-X in the innermost window ends the whole stack, so the summary itself returns cmd::kQuit.
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h), cmd::kQuit);
}

TEST(ExplanationWindow, F9PrintsItLikeTheReport) {
  ReportsHarness h;
  // The printer variable sends F9's output to this file. It has to be set before RunSummary plays
  // the key, and it is cleared afterwards so that later tests in the process do not inherit it.
  const std::string path = h.directory.Path() + "/why.txt";
  ::setenv("VERMOL_PRINTER", path.c_str(), 1);
  h.terminal.Key(key::kEnter).Keys("2").Key(key::kF9);
  h.Then([&] {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string printed = text.str();
    // rfind with position 0 tries only the start of the text, so a result of 0 means the printout
    // begins with this heading.
    EXPECT_EQ(printed.rfind("\r\n    S.E.Vermol.   Perfil de : GARCIA", 0), 0u);
    EXPECT_NE(printed.find("\r\n    -=- Por que "), std::string::npos) << "the accent as the printer has it";
    EXPECT_NE(printed.find("\r\n    Remedio 2/ "), std::string::npos);
    EXPECT_NE(printed.find("\r\n    " + std::string(kAgreeing)), std::string::npos);
    EXPECT_EQ(printed.back(), '\f');
    EXPECT_TRUE(h.Shows(kWhyTitle)) << "the window stays";
  });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h), cmd::kQuit);
  ::unsetenv("VERMOL_PRINTER");
}

TEST(QuestionListWindow, ListsTheQuestionsAndMovesTheChoice) {
  ReportsHarness h;
  std::vector<Question> questions;
  h.terminal.Key(key::kEnter).Keys("?");
  // Learned from the first screen and compared by the later steps, so the test depends on no
  // particular colours.
  std::uint8_t chosen = 0, other = 0;
  h.Then([&] {
    questions = ListedQuestions(h.GetSession());
    // An ASSERT in a lambda leaves only that lambda; the keys and checks queued after it still
    // run.
    ASSERT_EQ(questions.size(), static_cast<std::size_t>(kQuestionsListed));
    EXPECT_TRUE(h.Shows(kQuestionsTitle));
    EXPECT_TRUE(h.Shows("Sintomas por preguntar"));
    EXPECT_TRUE(h.Shows(" 1/ "));
    EXPECT_TRUE(h.Shows("10/ "));
    EXPECT_TRUE(h.Shows("si presente ("));
    EXPECT_EQ(h.app->HelpContext(), hc::kQuestionList);
    EXPECT_NE(StatusLine(h).find("\x11\xD9 Ir al sintoma"), std::string::npos);
    // Heading on screen row 2, question 1 on rows 3 and 4, question 2 on rows 5 and 6.
    chosen = h.terminal.Attribute(2, 3);
    other = h.terminal.Attribute(2, 5);
    EXPECT_NE(chosen, other);
  });
  h.terminal.Key(key::kDown);
  h.Then([&] {
    EXPECT_EQ(h.terminal.Attribute(2, 5), chosen);
    EXPECT_EQ(h.terminal.Attribute(2, 6), chosen);
    EXPECT_EQ(h.terminal.Attribute(2, 3), other);
  });
  h.terminal.Key(key::kUp).Key(key::kUp);  // wraps round to the last
  // Question n starts on row 2n + 1, so the tenth is at 2 * 10 + 1 = 21.
  h.Then([&] { EXPECT_EQ(h.terminal.Attribute(2, 21), chosen); });
  h.terminal.Key(key::kHome);
  h.Then([&] {
    EXPECT_EQ(h.terminal.Attribute(2, 3), chosen);
    EXPECT_EQ(h.terminal.Attribute(2, 21), other);
  });
  h.terminal.Key(key::kEnd);
  h.Then([&] {
    EXPECT_EQ(h.terminal.Attribute(2, 21), chosen);
    EXPECT_EQ(h.terminal.Attribute(2, 3), other);
  });
  h.terminal.Key(key::kEsc);
  h.Then([&] {
    EXPECT_FALSE(h.Shows(kQuestionsTitle));
    EXPECT_TRUE(h.Shows(kRemediesTitle));
  });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h), cmd::kQuit);
}

// The sample's NUX VOMICA as the patient, but for `unanswered` symptoms it lacks: no single answer
// moves it from the first place.
std::vector<std::pair<int, char>> SettledOnNuxVomica(const ReportsHarness& h, int unanswered) {
  std::ifstream in(h.directory / "MMH.Vrm", std::ios::binary);
  RecordFileImage image;
  in.read(reinterpret_cast<char*>(image.Data().data()), static_cast<std::streamsize>(image.Data().size()));
  std::vector<std::pair<int, char>> grades;
  for (int r = 1; r <= image.Count(); ++r) {
    const PatientName name = image.Name(r);
    // The name is copied over its full range, padding included, so the blank after VOMICA can be
    // part of the prefix and keeps a longer word from matching.
    if (std::string(name.begin(), name.end()).rfind("NUX VOMICA ", 0) != 0) continue;
    const SymptomProfile picture = image.Profile(r);
    for (int s = 1, left = 0; s <= kMaxSymptoms; ++s) {
      // The lowest-numbered symptoms with grade 0 are the ones left open. With `unanswered` at 3,
      // the first three zeros add nothing, later zeros are entered as '0', and a grade of 8
      // becomes '8'. Negative values are neither counted nor entered.
      if (picture[s] == 0 && left < unanswered) ++left;
      else if (picture[s] >= 0) grades.emplace_back(s, static_cast<char>('0' + picture[s]));
    }
  }
  return grades;
}

TEST(QuestionListWindow, SaysWhenNoAnswerChangesTheFirstRemedy) {
  ReportsHarness h;
  const auto grades = SettledOnNuxVomica(h, 3);
  // An empty result means the remedy was not found in the sample file, and the rest of the test
  // would have no settled case to work on.
  ASSERT_FALSE(grades.empty());
  h.terminal.Key(key::kEnter).Keys("?");
  h.Then([&] {
    EXPECT_TRUE(h.Shows(kQuestionsTitle));
    // In the heading's place, on screen row 2, after the window's left edge.
    EXPECT_EQ(h.terminal.Line(2).substr(2, kNothingChangesFirst.size()), kNothingChangesFirst);
    EXPECT_FALSE(h.Shows("Sintomas por preguntar"));
    EXPECT_TRUE(h.Shows(" 3/ "));
    EXPECT_FALSE(h.Shows(" 4/ "));
    EXPECT_TRUE(h.Shows("si ausente : NUX VOMICA"));
    const std::vector<Question> questions = ListedQuestions(h.GetSession());
    // Three symptoms were left open, so three questions remain although the window has room for
    // ten.
    ASSERT_EQ(questions.size(), 3u);
    for (const Question& q : questions) EXPECT_EQ(q.firstIfPresent, q.firstIfAbsent);
  });
  h.terminal.Key(key::kEsc).Key(key::kAltX);
  EXPECT_EQ(RunSummary(h, grades), cmd::kQuit);
}

TEST(QuestionListWindow, EnterGoesToTheSymptomAsTheIndexDoes) {
  // Elsewhere in the questionnaire: every window closes, the pending targets lead to the symptom.
  {
    ReportsHarness h;
    int symptom = 0;
    h.terminal.Key(key::kEnter).Keys("?").Key(key::kDown);
    h.Then([&] { symptom = ListedQuestions(h.GetSession())[1].symptom; });
    h.terminal.Key(key::kEnter);
    EXPECT_EQ(RunSummary(h), cmd::kGoToSymptom);
    // Both cases return the same command, so the session state is what tells them apart. Here the
    // target is left in the pending fields.
    const WalkState& walk = h.GetSession().walk;
    EXPECT_EQ(walk.pendingSymptom, symptom);
    EXPECT_EQ(walk.pendingSubItem, h.GetSession().questionnaire.Place(symptom).item);
  }
  // On the open symptom page: it becomes the current symptom and the page stays.
  {
    ReportsHarness h;
    int symptom = 0;
    h.terminal.Key(key::kEnter).Keys("?");
    h.Then([&] {
      symptom = ListedQuestions(h.GetSession()).front().symptom;
      // Set while the window is open and before Enter is played, so the symptom's page already
      // counts as the open one when the choice is made. Nothing is then left pending.
      h.GetSession().walk.currentPage = h.GetSession().questionnaire.Place(symptom).page;
    });
    h.terminal.Key(key::kEnter);
    EXPECT_EQ(RunSummary(h), cmd::kGoToSymptom);
    EXPECT_EQ(h.GetSession().profile.currentSymptom, symptom);
    EXPECT_EQ(h.GetSession().walk.pendingSymptom, 0);
  }
}

TEST(RemediesWindow, WithoutAnAnalysisTheDigitsAndTheQuestionsRingTheBell) {
  ReportsHarness h;
  // Done before RunSummary starts the application, so the analysis finds no remedy pictures to
  // work from.
  std::filesystem::remove(h.directory / "MMH.Vrm");
  h.terminal.Key(key::kEnter);
  h.Then([&] { EXPECT_TRUE(h.Shows("An\xA0lisis imposible")); });
  h.terminal.Keys("1?");
  h.Then([&] {
    // One tone for each of the two refused keys.
    EXPECT_EQ(h.terminal.ToneCount(), 2);
    EXPECT_FALSE(h.Shows(kWhyTitle));
    EXPECT_FALSE(h.Shows(kQuestionsTitle));
  });
  h.terminal.Key(key::kAltX);
  EXPECT_EQ(RunSummary(h), cmd::kQuit);
}

}  // namespace
}  // namespace vermol
