/*
 * Ranks the questions still open for the case, lists them in a modal window and turns a choice
 * into a jump to that symptom. OpenQuestionList builds the questions and their texts in the same
 * order, so one index serves both: the window keeps the questions, the view keeps the texts and
 * the chosen index. Keys arrive as commands and clicks as mouse events, and both end up changing
 * the view's index. Enter reads that index back, sets the walk's target and closes the window with
 * a command that the windows below pass on.
 */
#include "reports/screens/question_list_window.h"

#include <array>
#include <string>
#include <vector>

#include "analysis/question_ranking.h"
#include "platform/views/application_palette.h"
#include "questionnaire/symptom_jump.h"
#include "reports/question_list_text.h"
#include "reports/screens/result_window.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "screen_kit/standard_window.h"
#include "screen_kit/walk_moves.h"

namespace vermol {

namespace {

using QuestionText = std::array<std::string, 2>;

// The heading, then two rows per question; the chosen one highlighted.
class QuestionListView : public View {
 public:
  QuestionListView(const Rect& bounds, std::string_view heading, std::vector<QuestionText> texts)
      : View(bounds), heading_(heading), texts_(std::move(texts)) {}

  void Draw() override {
    const std::uint8_t normal = GetColor(window_color::kText);
    for (int y = 0; y < Size().y; ++y) FillRow(y, ' ', normal);
    WriteText(0, 0, std::string(heading_), normal);
    if (texts_.empty()) WriteText(0, 2, std::string(kNoQuestionLeft), normal);
    // Question i takes rows 1 + 2i and 2 + 2i, so the third one is on rows 5 and 6. Nothing
    // scrolls here: the 21-row view has room for ten questions under the heading.
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const std::uint8_t attr = static_cast<int>(i) == chosen_ ? GetColor(window_color::kHighlight) : normal;
      for (std::size_t row = 0; row < 2; ++row) WriteText(0, static_cast<int>(1 + 2 * i + row), texts_[i][row], attr);
    }
  }

  int Chosen() const { return chosen_; }
  // The question a click points at (two rows each, under the heading), -1 for none.
  int QuestionAt(const Event& event) const {
    const int row = ClickedRow(event);
    // Integer division joins the two rows of a question: rows 1 and 2 give 0, rows 3 and 4 give 1.
    // The heading's row 0 gives -1, and so does a row below the last question or any click on an
    // empty list.
    const int question = row >= 1 ? (row - 1) / 2 : -1;
    return question < static_cast<int>(texts_.size()) ? question : -1;
  }
  void Choose(int question) {
    chosen_ = question;
    DrawView();
  }
  void Move(CommandId command) {
    // With no questions this would be -1; the window beeps on an empty list before it calls Move
    // or MoveToEnd.
    const int last = static_cast<int>(texts_.size()) - 1;
    chosen_ = command == cmd::kNextLine ? NextWrapping(chosen_, 0, last) : PreviousWrapping(chosen_, 0, last);
    DrawView();
  }
  // Home or End: the first or the last question.
  void MoveToEnd(CommandId command) {
    chosen_ = command == cmd::kFirstLine ? 0 : static_cast<int>(texts_.size()) - 1;
    DrawView();
  }

 private:
  // A view of the text, not a copy: the characters must outlive this object.
  std::string_view heading_;
  std::vector<QuestionText> texts_;
  int chosen_ = 0;
};

class QuestionListWindow : public StandardWindow {
 public:
  QuestionListWindow(CaseResults& results, std::vector<Question> questions, std::vector<QuestionText> texts)
      : StandardWindow(Rect(0, 0, 80, 23), std::string(kQuestionListTitle)),
        results_(results),
        questions_(std::move(questions)),
        list_(Rect(2, 1, 78, 22), QuestionListHeading(questions_), std::move(texts)) {
    Insert(&list_);
  }

  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    // A press that the base window left over is taken as a click on the list, and is consumed even
    // when it hits no question.
    if (event.kind == kEvMouseDown) {
      ClickQuestion(event);
      event.Clear();
      return;
    }
    if (TakeEndingCommand(*this, event) || event.kind != kEvCommand) return;
    const CommandId command = event.command;
    if (command != cmd::kOk && command != cmd::kNextLine && command != cmd::kPrevLine &&
        command != cmd::kFirstLine && command != cmd::kLastLine) {
      return;
    }
    event.Clear();
    if (questions_.empty()) {
      results_.host.Beep();
    } else if (command == cmd::kFirstLine || command == cmd::kLastLine) {
      list_.MoveToEnd(command);
    } else if (command == cmd::kOk) {
      // The chosen index is valid here because the empty list was dealt with above and every move
      // stays within the list.
      const int symptom = questions_[static_cast<std::size_t>(list_.Chosen())].symptom;
      GoToSymptom(results_.walk, results_.profile, results_.questionnaire, symptom);
      // The walk is set before the window ends, since kGoToSymptom makes the callers close in turn
      // without looking at the symptom again.
      EndModal(cmd::kGoToSymptom);
    } else {
      list_.Move(command);
    }
  }

 private:
  void ClickQuestion(const Event& event) {
    const int question = list_.QuestionAt(event);
    if (question < 0) return;
    // The choice moves first, so whatever the double click sets off finds the clicked question
    // chosen.
    list_.Choose(question);
    EnterOnDoubleClick(event);
  }

  CaseResults& results_;
  // Must stay declared before list_, whose heading is worked out from this member during
  // construction.
  std::vector<Question> questions_;
  QuestionListView list_;
};

}  // namespace

CommandId OpenQuestionList(CaseResults& results, Group& editor) {
  HelpContextScope restore(results.host);
  results.host.SetHelpContext(hc::kQuestionList);
  const std::vector<SymptomProfile> pictures = RemedyPictures(results.factors, results.materiaMedica);
  const Questionnaire& quest = results.questionnaire;
  std::vector<Question> questions = ListedQuestions(RankQuestions(
      results.profile.current, results.factors, pictures, [&](int s) { return quest.Reachable(s); }, kQuestionsListed));
  const RemedyNameOf nameOf = [&](int remedy) { return results.materiaMedica.image.Name(remedy); };
  std::vector<QuestionText> texts;
  // The texts are made while the questions are still here; the next line moves both into the
  // window. Numbers shown start at 1, indexes at 0.
  for (std::size_t i = 0; i < questions.size(); ++i) texts.push_back(QuestionLines(questions[i], static_cast<int>(i) + 1, quest, nameOf));
  QuestionListWindow window(results, std::move(questions), std::move(texts));
  editor.Insert(&window);
  return RunResultWindow(window, editor);
}

}  // namespace vermol
