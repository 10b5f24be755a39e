/*
 * Runs the alphabetical index as a modal window and carries the chosen symptom back to the walk.
 * The first line shown and the cursor live in WalkState: the window's commands, clicks and typed
 * letters write them, and the list draws from them. OpenIndex sets both before the window opens,
 * reads the cursor after an accept, and runs the window again until a reachable symptom is chosen
 * or an ending command comes.
 */
#include "questionnaire/screens/index_window.h"

#include <algorithm>
#include <string>

#include "platform/terminal/cp850_literal.h"
#include "platform/views/application_palette.h"
#include "questionnaire/screens/profile_editor.h"
#include "questionnaire/symptom_jump.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"

namespace vermol {

namespace {

constexpr int kPageStep = 21;     // lines moved by PgDn and PgUp; the cursor keeps within 22 rows
constexpr int kPageCursor = 10;   // where PgDn puts the cursor below the new top
constexpr int kLastCursorRow = 21;

constexpr std::int64_t kTypingPauseMs = 1000;  // a longer pause starts a new word

// Accept is not among them: OpenIndex ends on it only if the entry names a reachable symptom.
bool EndsIndex(CommandId result) {
  return result == cmd::kQuit || result == cmd::kCancel || result == cmd::kStart;
}

// A cp850 character as the index is searched: capitals, the Spanish accents and the diaeresis
// taken off, so that "desa" finds "Desánimo".
char Folded(char c) {
  // Where char is signed, accented characters are negative and would match none of these values
  // without the cast.
  switch (static_cast<unsigned char>(c)) {
    case 0xA0: case 0xB5: case 0x85: case 0xB7: case 0x83: case 0xB6: case 0x84: case 0x8E: return 'A';
    case 0x82: case 0x90: case 0x8A: case 0xD4: case 0x88: case 0xD2: case 0x89: case 0xD3: return 'E';
    case 0xA1: case 0xD6: case 0x8D: case 0xDE: case 0x8C: case 0xD7: case 0x8B: case 0xD8: return 'I';
    case 0xA2: case 0xE0: case 0x95: case 0xE3: case 0x93: case 0xE2: case 0x94: case 0x99: return 'O';
    case 0xA3: case 0xE9: case 0x97: case 0xEB: case 0x96: case 0xEA: case 0x81: case 0x9A: return 'U';
    case 0xA4: case 0xA5: return 'N';
    case 0x87: case 0x80: return 'C';
    default: return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
}

bool IsTypedCharacter(std::uint8_t ch) {
  const char folded = Folded(static_cast<char>(ch));
  return (folded >= 'A' && folded <= 'Z') || ch == ' ';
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
    // Pads a short line so that it overwrites the row to its end, and cuts a longer one.
    text.resize(static_cast<std::size_t>(Size().x), ' ');
    const bool current = line <= count && line == walk_.indexCurrent;
    WriteText(0, r, text, current ? GetColor(window_color::kHighlight) : normal);
  }
}

int IndexLineBeginningWith(const Questionnaire& quest, std::string_view typed) {
  if (typed.empty()) return 0;
  const int count = quest.IndexLineCount();
  for (int line = 1; line <= count; ++line) {
    const std::string& text = quest.IndexLine(line).text;
    // Folding maps one character to one, so the two texts can be compared position by position
    // once the line is long enough.
    if (text.size() < typed.size()) continue;
    bool begins = true;
    for (std::size_t i = 0; i < typed.size() && begins; ++i) begins = Folded(text[i]) == Folded(typed[i]);
    if (begins) return line;
  }
  return 0;
}

IndexWindow::IndexWindow(ScreenHost& host, const Questionnaire& quest, WalkState& walk, const Clock& clock,
                         char openingLetter)
    : WalkWindow(Rect(22, 0, 54, 24), std::string("Indice alfabético"_cp850)),
      host_(host),
      quest_(quest),
      walk_(walk),
      clock_(clock),
      list_(Rect(1, 1, 31, 24), quest, walk) {
  Insert(&list_);
  if (openingLetter != 0) {
    // The letter that opened the index counts as typed: after D, an e within the pause searches
    // for "De".
    typed_.assign(1, openingLetter);
    typedAtMs_ = clock_.MonotonicMs();
  }
}

bool IndexWindow::StartsWithBlank(int line) const {
  const std::string& text = quest_.IndexLine(line).text;
  return !text.empty() && text[0] == ' ';
}

bool IndexWindow::HandleCommand(CommandId command) {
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
        // Steps once, then on over sub-headings; the test against count ends the loop on the last
        // line.
        if (current < count) ++current;
      } while (StartsWithBlank(current) && current < count);
      // Scrolls just enough to keep the cursor on the 22nd row: top 1 and current 23 give top 2.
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
    case cmd::kFirstLine:
    case cmd::kLastLine: MoveToEnd(command, top, current); break;
    default: return false;
  }
  typed_.clear();  // a move ends the word being typed
  walk_.indexTop = static_cast<std::int16_t>(top);
  walk_.indexCurrent = static_cast<std::int16_t>(current);
  list_.DrawView();
  return true;
}

void IndexWindow::MoveToEnd(CommandId command, int& top, int& current) const {
  const int count = quest_.IndexLineCount();
  if (command == cmd::kFirstLine) {
    top = current = 1;
    while (StartsWithBlank(current) && current < count) ++current;
  } else {
    current = std::max(count, 1);
    while (StartsWithBlank(current) && current > 1) --current;
    top = std::min(std::max(count - kLastCursorRow, 1), current);
  }
}

bool IndexWindow::ClickLine(const Event& event) {
  const int row = list_.ClickedRow(event);
  int line = walk_.indexTop + row;
  // The cursor keeps within 22 rows, as the arrows keep it.
  if (row < 0 || row > kLastCursorRow || line < 1 || line > quest_.IndexLineCount()) return false;
  // A line that starts with a blank goes on the entry above it.
  while (StartsWithBlank(line) && line > 1) --line;
  typed_.clear();  // a move ends the word being typed
  walk_.indexCurrent = static_cast<std::int16_t>(line);
  list_.DrawView();
  return true;
}

// The line on the first row and under the cursor, as a letter puts it.
void IndexWindow::ShowLine(int line) {
  walk_.indexCurrent = static_cast<std::int16_t>(line);
  walk_.indexTop = walk_.indexCurrent;
  list_.DrawView();
}

bool IndexWindow::TypeAhead(std::uint8_t ch) {
  const std::int64_t now = clock_.MonotonicMs();
  // The pause is measured from the last accepted key, not from the start of the word.
  const bool going = !typed_.empty() && now - typedAtMs_ < kTypingPauseMs;
  if (going && IsTypedCharacter(ch)) {
    // The longer word is tried before it is kept, so a key that matches nothing leaves typed_
    // alone and falls to the test below, where it can start a new word: after "DE", a Z with no
    // entry in "DEZ" goes to the letter Z.
    const int line = IndexLineBeginningWith(quest_, typed_ + static_cast<char>(ch));
    if (line != 0) {
      typed_ += static_cast<char>(ch);
      typedAtMs_ = now;
      ShowLine(line);
      return true;
    }
  }
  if (!IsIndexLetter(ch)) return false;
  typed_.assign(1, static_cast<char>(ch));
  typedAtMs_ = now;
  ShowLine(quest_.IndexLetterStart(static_cast<char>(ch)));
  return true;
}

void IndexWindow::HandleKey(std::uint8_t ch) {
  if (!TypeAhead(ch)) host_.Beep();
}

WalkOutcome OpenIndex(Consultation& consultation, ProfileEditor& editor, char letter) {
  WalkState& walk = consultation.walk;
  const Questionnaire& quest = consultation.questionnaire;
  CommandId result{};
  int chosen = 0;
  {
    HelpContextScope context(consultation.host, hc::kIndex);
    walk.indexCurrent = static_cast<std::int16_t>(quest.IndexLetterStart(letter));
    walk.indexTop = walk.indexCurrent;
    IndexWindow window(consultation.host, quest, walk, consultation.records.clock, letter);
    // Accepting a sub-heading gives symptom 0, which is not reachable, so the same window runs
    // again with its cursor kept in walk.
    do {
      result = consultation.host.RunModal(window);
      if (result == cmd::kOk) chosen = quest.IndexLine(walk.indexCurrent).symptom;
    } while (!quest.Reachable(chosen) && !EndsIndex(result));
  }
  // The window's scope has ended by now, so the editor is redrawn after it is gone.
  editor.DrawView();
  if (result != cmd::kOk) return OutcomeOfEnding(result);
  // The loop cannot end on an accept with an unreachable symptom, so chosen is one the walk can go
  // to.
  return OutcomeOfJump(GoToSymptom(walk, consultation.profile, quest, chosen));
}

}  // namespace vermol
