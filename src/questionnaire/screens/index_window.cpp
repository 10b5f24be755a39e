#include "questionnaire/screens/index_window.h"

#include <algorithm>
#include <string>

#include "dialogs/commands.h"
#include "dialogs/help_context_scope.h"
#include "dialogs/jump_command.h"
#include "platform/views/application_palette.h"
#include "questionnaire/screens/profile_editor.h"
#include "questionnaire/screens/questionnaire_walk.h"

namespace vermol {

namespace {

constexpr int kPageStep = 21;     // lines moved by PgDn and PgUp; the cursor keeps within 22 rows
constexpr int kPageCursor = 10;   // where PgDn puts the cursor below the new top
constexpr int kLastCursorRow = 21;

bool EndsIndex(std::uint16_t result) {
  return result == cmd::kQuit || result == cmd::kCancel || result == cmd::kStart;
}

}  // namespace

IndexListView::IndexListView(const Rect& bounds, const Questionnaire& quest, const WalkState& walk)
    : View(bounds), quest_(quest), walk_(walk) {}

void IndexListView::Draw() {
  const int count = quest_.IndexLineCount();
  const std::uint8_t normal = GetColor(window_color::kText);
  for (int r = 0; r < Size().y; ++r) {
    const int line = walk_.indexTop + r;
    std::string text = line <= count ? quest_.IndexLine(line).text : std::string();
    text.resize(static_cast<std::size_t>(Size().x), ' ');
    const bool current = line <= count && line == walk_.indexCurrent;
    WriteText(0, r, text, current ? GetColor(window_color::kHighlight) : normal);
  }
}

IndexWindow::IndexWindow(ScreenHost& host, const Questionnaire& quest, WalkState& walk)
    : WalkWindow(Rect(22, 0, 54, 24), "Indice alfab\x82tico"),
      host_(host),
      quest_(quest),
      walk_(walk),
      list_(Rect(1, 1, 31, 24), quest, walk) {
  Insert(&list_);
}

bool IndexWindow::StartsWithBlank(int line) const {
  const std::string& text = quest_.IndexLine(line).text;
  return !text.empty() && text[0] == ' ';
}

bool IndexWindow::HandleCommand(std::uint16_t command) {
  const int count = quest_.IndexLineCount();
  int top = walk_.indexTop;
  int current = walk_.indexCurrent;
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
  walk_.indexTop = static_cast<std::int16_t>(top);
  walk_.indexCurrent = static_cast<std::int16_t>(current);
  list_.DrawView();
  return true;
}

bool IndexWindow::ClickLine(const Event& event) {
  const int row = list_.ClickedRow(event);
  int line = walk_.indexTop + row;
  // The cursor keeps within 22 rows, as the arrows keep it.
  if (row < 0 || row > kLastCursorRow || line < 1 || line > quest_.IndexLineCount()) return false;
  // A line that starts with a blank goes on the entry above it.
  while (StartsWithBlank(line) && line > 1) --line;
  walk_.indexCurrent = static_cast<std::int16_t>(line);
  list_.DrawView();
  return true;
}

void IndexWindow::HandleKey(std::uint8_t ch) {
  if (!IsIndexLetter(ch)) {
    host_.Beep();
    return;
  }
  walk_.indexCurrent = static_cast<std::int16_t>(quest_.IndexLetterStart(static_cast<char>(ch)));
  walk_.indexTop = walk_.indexCurrent;
  list_.DrawView();
}

std::uint16_t OpenIndex(Consultation& consultation, ProfileEditor& editor, char letter) {
  WalkState& walk = consultation.walk;
  const Questionnaire& quest = consultation.questionnaire;
  std::uint16_t result = 0;
  int chosen = 0;
  {
    HelpContextScope context(consultation.host, hc::kIndex);
    walk.indexCurrent = static_cast<std::int16_t>(quest.IndexLetterStart(letter));
    walk.indexTop = walk.indexCurrent;
    IndexWindow window(consultation.host, quest, walk);
    do {
      result = consultation.host.RunModal(window);
      if (result == cmd::kOk) chosen = quest.IndexLine(walk.indexCurrent).symptom;
    } while (!quest.Reachable(chosen) && !EndsIndex(result));
  }
  editor.DrawView();
  if (result != cmd::kOk) return result == cmd::kCancel ? 0 : result;
  return JumpCommand(GoToSymptom(walk, consultation.profile, quest, chosen));
}

}  // namespace vermol
