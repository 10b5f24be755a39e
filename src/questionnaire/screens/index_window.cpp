#include "questionnaire/screens/index_window.h"

#include <algorithm>
#include <string>

#include "dialogs/commands.h"
#include "dialogs/jump_command.h"
#include "platform/views/application_palette.h"
#include "questionnaire/screens/editor_signals.h"
#include "questionnaire/screens/profile_editor.h"
#include "questionnaire/screens/questionnaire_walk.h"
#include "shell/application_frame.h"
#include "shell/help_context_scope.h"
#include "shell/session.h"

namespace vermol {

namespace {

constexpr int kPageStep = 21;     // lines moved by PgDn and PgUp; the cursor keeps within 22 rows
constexpr int kPageCursor = 10;   // where PgDn puts the cursor below the new top
constexpr int kLastCursorRow = 21;

bool StartsWithBlank(int line) {
  const std::string& text = CurrentSession().questionnaire.IndexLine(line).text;
  return !text.empty() && text[0] == ' ';
}

bool EndsIndex(std::uint16_t result) {
  return result == cmd::kQuit || result == cmd::kCancel || result == cmd::kStart;
}

}  // namespace

IndexListView::IndexListView(const Rect& bounds) : View(bounds) {}

void IndexListView::Draw() {
  const Session& session = CurrentSession();
  const WalkState& walk = session.walk;
  const int count = session.questionnaire.IndexLineCount();
  const std::uint8_t normal = GetColor(window_color::kText);
  for (int r = 0; r < Size().y; ++r) {
    const int line = walk.indexTop + r;
    std::string text = line <= count ? session.questionnaire.IndexLine(line).text : std::string();
    text.resize(static_cast<std::size_t>(Size().x), ' ');
    const bool current = line <= count && line == walk.indexCurrent;
    WriteText(0, r, text, current ? GetColor(window_color::kHighlight) : normal);
  }
}

IndexWindow::IndexWindow() : WalkWindow(Rect(22, 0, 54, 24), "Indice alfab\x82tico"), list_(Rect(1, 1, 31, 24)) {
  Insert(&list_);
}

bool IndexWindow::HandleCommand(std::uint16_t command) {
  WalkState& walk = CurrentSession().walk;
  const int count = CurrentSession().questionnaire.IndexLineCount();
  int top = walk.indexTop;
  int current = walk.indexCurrent;
  switch (command) {
    case cmd::kOk:
    case cmd::kCancel:
    case cmd::kStart:
    case cmd::kQuit: EndModal(command); return true;
    case cmd::kNextLine:
      do {
        if (current < count) ++current;
      } while (StartsWithBlank(current) && current < count);
      if (current > top + kLastCursorRow) top = current - kLastCursorRow;
      break;
    case cmd::kPrevLine:
      do {
        if (current > 1) --current;
      } while (StartsWithBlank(current) && current > 1);
      if (current < top) top = current;
      break;
    case cmd::kNextPage:
      top += kPageStep;
      if (top + kPageStep > count) top = count - kPageStep;
      current = top + kPageCursor;
      if (top < 1) top = current = 1;
      while (StartsWithBlank(current) && current < count) ++current;
      break;
    case cmd::kPrevPage:
      top = std::max(top - kPageStep, 1);
      current = top;
      while (StartsWithBlank(current) && current < count) ++current;
      break;
    default: return false;
  }
  walk.indexTop = static_cast<std::int16_t>(top);
  walk.indexCurrent = static_cast<std::int16_t>(current);
  list_.DrawView();
  return true;
}

void IndexWindow::HandleKey(std::uint8_t ch) {
  if (!IsIndexLetter(ch)) {
    Beep();
    return;
  }
  WalkState& walk = CurrentSession().walk;
  walk.indexCurrent = static_cast<std::int16_t>(CurrentSession().questionnaire.IndexLetterStart(static_cast<char>(ch)));
  walk.indexTop = walk.indexCurrent;
  list_.DrawView();
}

std::uint16_t OpenIndex(ProfileEditor& editor, char letter) {
  Session& session = CurrentSession();
  WalkState& walk = session.walk;
  const Questionnaire& quest = session.questionnaire;
  std::uint16_t result = 0;
  int chosen = 0;
  {
    HelpContextScope context(hc::kIndex);
    walk.indexCurrent = static_cast<std::int16_t>(quest.IndexLetterStart(letter));
    walk.indexTop = walk.indexCurrent;
    IndexWindow window;
    do {
      result = ExecuteModal(window, *TheApplication);
      if (result == cmd::kOk) chosen = quest.IndexLine(walk.indexCurrent).symptom;
    } while (!quest.Reachable(chosen) && !EndsIndex(result));
  }
  editor.DrawView();
  if (result != cmd::kOk) return result == cmd::kCancel ? 0 : result;
  return JumpCommand(GoToSymptom(walk, session.profile, quest, chosen));
}

}  // namespace vermol
