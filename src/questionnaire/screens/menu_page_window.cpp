/*
 * Turns commands, keys and clicks on a questionnaire menu page into changes of the shared walk
 * state and outcomes for the loops that run the window. One window class serves both levels:
 * level_ decides whether currentTopItem or currentSubItem moves, and the text view reads that same
 * field back to find the row to highlight. A handler therefore changes the walk state first, then
 * either redraws the text view or passes an outcome to Finish.
 */
#include "questionnaire/screens/menu_page_window.h"

#include "questionnaire/screens/index_window.h"
#include "questionnaire/screens/profile_editor.h"
#include "questionnaire/symptom_jump.h"
#include "reports/screens/result_windows.h"
#include "screen_kit/commands.h"
#include "screen_kit/walk_moves.h"

namespace vermol {

// The page's header line is left out because MenuPageWindow shows it as its title, so row 0 holds
// the page's second line.
MenuTextView::MenuTextView(const Rect& bounds, const Questionnaire& quest, const WalkState& walk, int page,
                           MenuLevel level)
    : QuestLinesView(bounds, quest, quest.Page(page).secondLine, quest.Page(page).lastLine),
      quest_(quest),
      walk_(walk),
      level_(level) {}

// An item whose lineInPage is 5 is highlighted on row 4, since the rows start below the header. A
// current item of this level is expected, as 0 stands for none.
int MenuTextView::HighlightedRow() const {
  const int item = level_ == MenuLevel::kMain ? walk_.currentTopItem : walk_.currentSubItem;
  return quest_.Item(item).lineInPage - 1;
}

MenuPageWindow::MenuPageWindow(Consultation& consultation, ProfileEditor& editor, int page, MenuLevel level)
    : WalkWindow(Rect(0, 0, 80, 23),
                     consultation.questionnaire.Line(consultation.questionnaire.Page(page).headerLine).text),
      consultation_(consultation),
      editor_(editor),
      level_(level),
      page_(page),
      textView_(Rect(1, 1, 78, 22), consultation.questionnaire, consultation.walk, page, level) {
  Insert(&textView_);
}

bool MenuPageWindow::HandleMainMenuCommand(CommandId command) {
  WalkState& walk = consultation_.walk;
  const QuestPage& page = consultation_.questionnaire.Page(page_);
  switch (command) {
    case cmd::kOk: Finish(WalkOutcome::kEnter); return true;
    case cmd::kNextLine:
      walk.currentTopItem = static_cast<std::uint8_t>(NextWrapping(walk.currentTopItem, page.firstItem, page.lastItem));
      break;
    case cmd::kPrevLine:
      walk.currentTopItem =
          static_cast<std::uint8_t>(PreviousWrapping(walk.currentTopItem, page.firstItem, page.lastItem));
      break;
    case cmd::kCancel:
      // Zero ends the loop in WalkMainMenu. Returning at once also skips the redraw below, which
      // would look up the row of item 0.
      walk.currentTopItem = 0;
      Finish(WalkOutcome::kBack);
      return true;
    default: return false;
  }
  textView_.DrawView();
  return true;
}

bool MenuPageWindow::HandleSubMenuCommand(CommandId command) {
  const Questionnaire& quest = consultation_.questionnaire;
  WalkState& walk = consultation_.walk;
  const QuestPage& page = quest.Page(page_);
  const int lastTopItem = quest.Page(kMainMenuPage).lastItem;
  switch (command) {
    case cmd::kOk: Finish(WalkOutcome::kEnter); return true;
    case cmd::kNextLine:
      walk.currentSubItem = static_cast<std::uint8_t>(NextWrapping(walk.currentSubItem, page.firstItem, page.lastItem));
      textView_.DrawView();
      return true;
    case cmd::kPrevLine:
      walk.currentSubItem =
          static_cast<std::uint8_t>(PreviousWrapping(walk.currentSubItem, page.firstItem, page.lastItem));
      textView_.DrawView();
      return true;
    case cmd::kNextPage:
      // Another sub-menu is another page, which this window cannot show, so the walk state gets
      // the new target and kUnwind closes this level.
      GoToSubMenu(walk, quest, NextWrapping(walk.currentTopItem, 1, lastTopItem));
      Finish(WalkOutcome::kUnwind);
      return true;
    case cmd::kPrevPage:
      // Going back stops at the first top-level item instead of wrapping; there the command still
      // counts as taken, with nothing changed.
      if (walk.currentTopItem > 1) {
        GoToSubMenu(walk, quest, walk.currentTopItem - 1);
        Finish(WalkOutcome::kUnwind);
      }
      return true;
    case cmd::kCancel:
      // WalkSubMenu leaves its loop on this zero and, after a cancel, returns 0 instead of the
      // command.
      walk.currentSubItem = 0;
      Finish(WalkOutcome::kBack);
      return true;
    default: return false;
  }
}

void MenuPageWindow::HandleKey(std::uint8_t ch) {
  if (IsIndexLetter(ch)) {
    Finish(OpenIndex(consultation_, editor_, static_cast<char>(ch)));
  } else if (ch == '?') {
    Finish(OutcomeOfResults(OpenCaseSummary(consultation_.results, editor_), consultation_.walk));
  } else {
    consultation_.host.Beep();
  }
}

bool MenuPageWindow::HandleFirstOrLast(CommandId command) {
  if (command != cmd::kFirstLine && command != cmd::kLastLine) return false;
  const QuestPage& page = consultation_.questionnaire.Page(page_);
  WalkState& walk = consultation_.walk;
  // A reference to the field of this window's level, so that one assignment below serves main menu
  // and sub-menu alike.
  std::uint8_t& item = level_ == MenuLevel::kMain ? walk.currentTopItem : walk.currentSubItem;
  item = command == cmd::kFirstLine ? page.firstItem : page.lastItem;
  textView_.DrawView();
  return true;
}

bool MenuPageWindow::ClickLine(const Event& event) {
  const int row = textView_.ClickedRow(event);
  if (row < 0) return false;
  const Questionnaire& quest = consultation_.questionnaire;
  const QuestPage& page = quest.Page(page_);
  // Inverts the mapping of HighlightedRow: a click on row 4 selects the item whose lineInPage is
  // 5. A row that belongs to no item leaves the selection alone and returns false.
  for (int item = page.firstItem; item <= page.lastItem; ++item) {
    if (quest.Item(item).lineInPage - 1 != row) continue;
    std::uint8_t& current = level_ == MenuLevel::kMain ? consultation_.walk.currentTopItem : consultation_.walk.currentSubItem;
    current = static_cast<std::uint8_t>(item);
    textView_.DrawView();
    return true;
  }
  return false;
}

bool MenuPageWindow::HandleCommand(CommandId command) {
  // The commands that leave the walk are the same at both levels, so they are taken before the
  // level is looked at.
  if (command == cmd::kQuit || command == cmd::kStart) {
    Finish(OutcomeOfEnding(command));
    return true;
  }
  if (HandleFirstOrLast(command)) return true;
  return level_ == MenuLevel::kMain ? HandleMainMenuCommand(command) : HandleSubMenuCommand(command);
}

}  // namespace vermol
