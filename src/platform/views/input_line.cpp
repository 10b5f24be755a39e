/*
 * Edits one line of text that may be longer than the field. data holds the text, curPos the caret,
 * firstPos the first character in view, and selStart to selEnd the selection, its end excluded.
 * After a change AdjustView brings caret and scroll position back into range, and then the view is
 * redrawn. The outer two columns are kept for the arrows that show hidden text, which leaves the
 * width minus 2 for characters.
 */
#include "platform/views/input_line.h"

#include <algorithm>

#include "platform/views/application_palette.h"

namespace vermol {

namespace {
enum InputColor { kPassive = 1, kActive = 2, kSelection = 3, kArrows = 4 };
constexpr std::uint8_t kLeftArrow = 0x11;
constexpr std::uint8_t kRightArrow = 0x10;
}  // namespace

InputLine::InputLine(const Rect& bounds, int maximum) : View(bounds), maxLen(std::max(maximum, 0)) {
  options |= option::kSelectable;
  SetState(state::kCursorVisible, true);
}

void InputLine::SetData(std::string_view text) {
  data.assign(text.substr(0, static_cast<std::size_t>(maxLen)));
  // The caret stays where it was, as far as the new text reaches.
  curPos = std::clamp(curPos, 0, static_cast<int>(data.size()));
  selStart = selEnd = 0;
  AdjustView();
  DrawView();
}

void InputLine::SelectAll(bool enable) {
  selStart = 0;
  selEnd = enable ? static_cast<int>(data.size()) : 0;
  // With the caret at the start and everything selected, the next character typed replaces the
  // whole text.
  curPos = 0;
  firstPos = 0;
  AdjustView();
  DrawView();
}

int InputLine::CaretColumn() const {
  // A full text that fits stays whole in view, the caret on its last character, as nothing more
  // can be typed after it.
  const int size = static_cast<int>(data.size());
  // In a field 10 wide with maxLen 8, a full text puts the caret in column 8, on the last
  // character, instead of column 9, where the right arrow goes.
  if (curPos == size && size == maxLen && size > 0 && size <= Size().x - 2) return size;
  return curPos - firstPos + 1;
}

void InputLine::AdjustView() {
  const int room = std::max(Size().x - 2, 1);
  const int size = static_cast<int>(data.size());
  curPos = std::clamp(curPos, 0, size);
  if (curPos < firstPos) firstPos = curPos;
  // A text that can still grow needs a free cell for the caret: with room 8, 8 characters and the
  // caret at 8, firstPos becomes 1 and the caret column 8. A full text that fits needs no such
  // cell and isn't scrolled.
  if (size <= room && size == maxLen) firstPos = 0;
  else if (curPos >= firstPos + room) firstPos = curPos - room + 1;
  firstPos = std::max(firstPos, 0);
  SetCursor(CaretColumn(), 0);
}

void InputLine::Draw() {
  const bool focused = GetState(state::kFocused);
  const std::uint8_t attr = GetColor(focused ? kActive : kPassive);
  const int room = Size().x - 2;
  FillRow(0, ' ', attr);
  if (room <= 0) return;
  const int size = static_cast<int>(data.size());
  const int first = std::clamp(firstPos, 0, size);
  WriteText(1, 0, std::string_view(data).substr(static_cast<std::size_t>(first), static_cast<std::size_t>(room)), attr);
  if (focused) {
    const std::uint8_t selected = GetColor(kSelection);
    // The selection is cut to the characters in view. Character p stands in column p - first + 1,
    // so with first = 3 character 5 is in column 3.
    for (int p = std::max(selStart, first); p < std::min(selEnd, std::min(size, first + room)); ++p) {
      WriteChar(p - first + 1, 0, static_cast<std::uint8_t>(data[static_cast<std::size_t>(p)]), selected);
    }
  }
  if (first > 0) WriteChar(0, 0, kLeftArrow, GetColor(kArrows));
  // With 12 characters, first = 2 and room 8, 10 are left for 8 cells, so the arrow appears in
  // column 9.
  if (size - first > room) WriteChar(room + 1, 0, kRightArrow, GetColor(kArrows));
  SetCursor(CaretColumn(), 0);
}

void InputLine::HandleEvent(Event& event) {
  if (event.kind != kEvKeyDown || !GetState(state::kFocused)) return;
  const auto eraseSelection = [this] {
    // The result tells Backspace and Del whether a selection was there; if so, its removal is all
    // they do.
    if (selEnd <= selStart) return false;
    const int end = std::min(selEnd, static_cast<int>(data.size()));
    if (selStart < end) data.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(end - selStart));
    curPos = selStart;
    selStart = selEnd = 0;
    return true;
  };
  // Measured before any erasing, but Del reads it only when eraseSelection removed nothing, so it
  // still holds there.
  const int size = static_cast<int>(data.size());
  switch (event.keyCode) {
    case key::kLeft: curPos = std::max(curPos - 1, 0); break;
    case key::kRight: curPos = std::min(curPos + 1, size); break;
    case key::kHome: curPos = 0; break;
    case key::kEnd: curPos = size; break;
    case key::kBackspace:
      if (!eraseSelection() && curPos > 0) data.erase(static_cast<std::size_t>(--curPos), 1);
      break;
    case key::kDel:
      if (!eraseSelection() && curPos < size) data.erase(static_cast<std::size_t>(curPos), 1);
      break;
    default: {
      const std::uint8_t ch = event.CharCode();
      // Control characters and keys without a character return uncleared, so Tab, Esc, Enter and
      // Alt keys remain for the dialog and its buttons.
      if (ch < 0x20 || ch == 0x7F) return;
      // Comes before the length test, so that typing over a selection works in a full text too.
      eraseSelection();
      if (static_cast<int>(data.size()) < maxLen) {
        data.insert(static_cast<std::size_t>(curPos), 1, static_cast<char>(ch));
        ++curPos;
      }
      break;
    }
  }
  if (event.keyCode == key::kLeft || event.keyCode == key::kRight || event.keyCode == key::kHome ||
      event.keyCode == key::kEnd) {
    // Moving the caret drops the selection but keeps its text.
    selStart = selEnd = 0;
  }
  event.Clear();
  AdjustView();
  DrawView();
}

Palette InputLine::GetPalette() const {
  // Passive and active share one entry, so the focus shows through the selection and the caret,
  // not the field's colour.
  static constexpr char kInput[] = {
      static_cast<char>(dialog_color::kInputNormal), static_cast<char>(dialog_color::kInputNormal),
      static_cast<char>(dialog_color::kInputSelected), static_cast<char>(dialog_color::kInputArrows)};
  return {kInput, 4};
}

void InputLine::SetState(std::uint16_t flags, bool on) {
  // Read before View::SetState changes the flag. Only a real gain of focus selects the text; a
  // repeated call would otherwise move the caret back to 0.
  const bool wasFocused = GetState(state::kFocused);
  // The text is selected before the focus broadcast, so views reacting to it see the result.
  if ((flags & state::kFocused) && !wasFocused && on) SelectAll(true);
  View::SetState(flags, on);
  if ((flags & state::kFocused) && wasFocused && !on) {
    selStart = selEnd = 0;
    DrawView();
  }
}

}  // namespace vermol
