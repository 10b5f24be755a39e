/*
 * Shows one symptom page and takes the grades typed into it. Keys, commands and clicks either move
 * the current symptom, which is kept in the profile and not in the window, or end the run with a
 * WalkOutcome that the walk's loop acts on. To reach another sub-item's page, the pending targets
 * are set and the run ends with kUnwind; the loop opens the new page.
 */
#include "questionnaire/screens/symptom_page_window.h"

#include "platform/views/application_palette.h"
#include "questionnaire/screens/index_window.h"
#include "questionnaire/screens/profile_editor.h"
#include "questionnaire/symptom_jump.h"
#include "reports/screens/result_windows.h"
#include "screen_kit/commands.h"
#include "screen_kit/walk_moves.h"

namespace vermol {

namespace {

bool IsGradeKey(std::uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == '-' || ch == '_'; }

}  // namespace

GradeColumnView::GradeColumnView(const Rect& bounds, const Questionnaire& quest, const ProfileState& profile,
                                 int firstLine, int lastLine)
    : View(bounds), quest_(quest), profile_(profile), firstLine_(firstLine), lastLine_(lastLine) {}

void GradeColumnView::Draw() {
  const std::uint8_t normal = GetColor(window_color::kText);
  for (int r = 0; r < Size().y; ++r) {
    const int line = firstLine_ + r;
    const int s = line <= lastLine_ ? quest_.Line(line).symptom : 0;
    if (s > 0) {
      const bool current = s == profile_.currentSymptom;
      WriteChar(0, r, static_cast<std::uint8_t>(profile_.TextAt(s)),
                current ? GetColor(window_color::kHighlight) : normal);
    } else {
      WriteChar(0, r, ' ', normal);
    }
  }
}

// Looks the page up once, so that the title and both views are built from the same line range.
SymptomPageWindow::SymptomPageWindow(Consultation& consultation, ProfileEditor& editor, int page)
    : SymptomPageWindow(consultation, editor, page, consultation.questionnaire.Page(page)) {}

SymptomPageWindow::SymptomPageWindow(Consultation& consultation, ProfileEditor& editor, int page,
                                     const QuestPage& lines)
    : WalkWindow(Rect(0, 1, 80, 23), consultation.questionnaire.Line(lines.headerLine).text),
      consultation_(consultation),
      editor_(editor),
      page_(page),
      textView_(Rect(1, 1, 75, 21), consultation.questionnaire, lines.secondLine, lines.lastLine),
      gradeColumn_(Rect(74, 1, 75, 21), consultation.questionnaire, consultation.profile, lines.secondLine,
                   lines.lastLine) {
  Insert(&textView_);
  Insert(&gradeColumn_);
}

// Does not check the range: callers pass a symptom of this page. Redrawing the grade column is
// enough, as the highlight is drawn there.
void SymptomPageWindow::MoveTo(int symptom) {
  consultation_.profile.currentSymptom = static_cast<std::uint16_t>(symptom);
  gradeColumn_.DrawView();
}

void SymptomPageWindow::GoToSubItem(int item) {
  GoToSubItemPage(consultation_.walk, consultation_.questionnaire, item);
  Finish(WalkOutcome::kUnwind);
}

bool SymptomPageWindow::ClickLine(const Event& event) {
  // The text and the grade column share their rows.
  int row = textView_.ClickedRow(event);
  if (row < 0) row = gradeColumn_.ClickedRow(event);
  const Questionnaire& quest = consultation_.questionnaire;
  const QuestPage& page = quest.Page(page_);
  const int line = page.secondLine + row;
  if (row < 0 || line > page.lastLine) return false;
  const int symptom = quest.Line(line).symptom;
  if (symptom <= 0) return false;
  MoveTo(symptom);
  return true;
}

bool SymptomPageWindow::HandleCommand(CommandId command) {
  const Questionnaire& quest = consultation_.questionnaire;
  const WalkState& walk = consultation_.walk;
  ProfileState& profile = consultation_.profile;
  const QuestPage& page = quest.Page(page_);
  // Sub-items are numbered straight after the main menu's items: if its last is 4, they start at
  // 5.
  const int firstSubItem = quest.Page(kMainMenuPage).lastItem + 1;
  const int lastSubItem = quest.ItemCount();
  switch (command) {
    case cmd::kOk:
    case cmd::kNextLine: MoveTo(NextWrapping(profile.currentSymptom, page.firstSymptom, page.lastSymptom)); return true;
    case cmd::kPrevLine:
      MoveTo(PreviousWrapping(profile.currentSymptom, page.firstSymptom, page.lastSymptom));
      return true;
    case cmd::kFirstLine: MoveTo(page.firstSymptom); return true;
    case cmd::kLastLine: MoveTo(page.lastSymptom); return true;
    case cmd::kNextPage: GoToSubItem(NextWrapping(walk.currentSubItem, firstSubItem, lastSubItem)); return true;
    // Stops at the first sub-item, where PgDn wraps round; the command still counts as taken.
    case cmd::kPrevPage:
      if (walk.currentSubItem > firstSubItem) GoToSubItem(walk.currentSubItem - 1);
      return true;
    case cmd::kCancel:
      // The walk's loop closes this level only when it finds no current symptom; with kBack alone
      // it would run the page again.
      profile.currentSymptom = 0;
      Finish(WalkOutcome::kBack);
      return true;
    case cmd::kQuit:
    case cmd::kStart: Finish(OutcomeOfEnding(command)); return true;
    default: return false;
  }
}

void SymptomPageWindow::HandleKey(std::uint8_t ch) {
  ProfileState& profile = consultation_.profile;
  const QuestPage& page = consultation_.questionnaire.Page(page_);
  // With no current symptom, a grade key falls through to the tone.
  if (IsGradeKey(ch) && profile.currentSymptom != 0) {
    profile.TextAt(profile.currentSymptom) = ch == '_' ? '-' : static_cast<char>(ch);
    MoveTo(NextWrapping(profile.currentSymptom, page.firstSymptom, page.lastSymptom));
  } else if (ch == '?') {
    Finish(OutcomeOfResults(OpenCaseSummary(consultation_.results, editor_), consultation_.walk));
  } else if (IsIndexLetter(ch)) {
    Finish(OpenIndex(consultation_, editor_, static_cast<char>(ch)));
  } else {
    consultation_.host.Beep();
  }
}

}  // namespace vermol
