#include "questionnaire/screens/menu_page_window.h"

#include "dialogs/commands.h"
#include "dialogs/walk_moves.h"
#include "questionnaire/screens/editor_signals.h"
#include "questionnaire/screens/index_window.h"
#include "questionnaire/screens/profile_editor.h"
#include "questionnaire/screens/questionnaire_walk.h"
#include "reports/screens/result_windows.h"
#include "shell/application_frame.h"
#include "shell/session.h"

namespace vermol {

namespace {

const QuestPage& PageOf(int page) { return CurrentSession().questionnaire.Page(page); }

// The first sub-item of a top-level item's sub-menu.
std::uint8_t FirstSubItemOf(int topItem) {
  const Questionnaire& quest = CurrentSession().questionnaire;
  return quest.Page(quest.Item(topItem).targetPage).firstItem;
}

}  // namespace

MenuTextView::MenuTextView(const Rect& bounds, int page, MenuLevel level)
    : QuestLinesView(bounds, PageOf(page).secondLine, PageOf(page).lastLine), level_(level) {}

int MenuTextView::HighlightedRow() const {
  const WalkState& walk = CurrentSession().walk;
  const int item = level_ == MenuLevel::kMain ? walk.currentTopItem : walk.currentSubItem;
  return CurrentSession().questionnaire.Item(item).lineInPage - 1;
}

MenuPageWindow::MenuPageWindow(ProfileEditor& editor, int page, MenuLevel level)
    : WalkWindow(Rect(0, 0, 80, 23),
                     CurrentSession().questionnaire.Line(PageOf(page).headerLine).text),
      editor_(editor),
      level_(level),
      page_(page),
      textView_(Rect(1, 1, 78, 22), page, level) {
  Insert(&textView_);
}

bool MenuPageWindow::HandleMainMenuCommand(std::uint16_t command) {
  WalkState& walk = CurrentSession().walk;
  const QuestPage& page = PageOf(page_);
  switch (command) {
    case cmd::kOk: EndModal(WalkSubMenu(editor_)); return true;
    case cmd::kNextLine:
      walk.currentTopItem = static_cast<std::uint8_t>(NextWrapping(walk.currentTopItem, page.firstItem, page.lastItem));
      break;
    case cmd::kPrevLine:
      walk.currentTopItem =
          static_cast<std::uint8_t>(PreviousWrapping(walk.currentTopItem, page.firstItem, page.lastItem));
      break;
    case cmd::kCancel:
      walk.currentTopItem = 0;
      EndModal(cmd::kCancel);
      return true;
    default: return false;
  }
  textView_.DrawView();
  return true;
}

bool MenuPageWindow::HandleSubMenuCommand(std::uint16_t command) {
  WalkState& walk = CurrentSession().walk;
  const QuestPage& page = PageOf(page_);
  const int lastTopItem = PageOf(kMainMenuPage).lastItem;
  switch (command) {
    case cmd::kOk: EndModal(WalkSymptomPage(editor_)); return true;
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
      walk.pendingTopItem = static_cast<std::uint8_t>(NextWrapping(walk.currentTopItem, 1, lastTopItem));
      walk.pendingSubItem = FirstSubItemOf(walk.pendingTopItem);
      EndModal(cmd::kCancel);
      return true;
    case cmd::kPrevPage:
      if (walk.currentTopItem > 1) {
        walk.pendingTopItem = static_cast<std::uint8_t>(walk.currentTopItem - 1);
        walk.pendingSubItem = FirstSubItemOf(walk.pendingTopItem);
        EndModal(cmd::kCancel);
      }
      return true;
    case cmd::kCancel:
      walk.currentSubItem = 0;
      EndModal(cmd::kCancel);
      return true;
    default: return false;
  }
}

void MenuPageWindow::HandleKey(std::uint8_t ch) {
  if (IsIndexLetter(ch)) {
    EndModal(OpenIndex(editor_, static_cast<char>(ch)));
  } else if (ch == '?') {
    EndModal(OpenCaseSummary(editor_));
  } else {
    Beep();
  }
}

bool MenuPageWindow::HandleCommand(std::uint16_t command) {
  if (command == cmd::kQuit || command == cmd::kStart) {
    EndModal(command);
    return true;
  }
  return level_ == MenuLevel::kMain ? HandleMainMenuCommand(command) : HandleSubMenuCommand(command);
}

}  // namespace vermol
