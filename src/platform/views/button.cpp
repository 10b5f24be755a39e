/*
 * Draws a push button and turns key presses into its command. The title keeps its "~" marks:
 * HotKeyOf reads the hot letter from them for each key, and Draw measures the title without them
 * to centre it. A matching key goes through Press, which posts the command, and is then cleared so
 * that no other view acts on it.
 */
#include "platform/views/button.h"

#include "platform/terminal/pc_keyboard.h"
#include "platform/views/application_palette.h"

namespace vermol {

namespace {
// Entries: normal, default, selected, disabled, shortcut, shadow.
enum ButtonColor { kNormal = 1, kSelected = 3, kShortcut = 5, kShadow = 6 };
constexpr std::uint8_t kShadowRight = 0xDC;   // lower half block
constexpr std::uint8_t kShadowBelow = 0xDF;   // upper half block
std::uint8_t Upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }
}  // namespace

std::uint8_t HotKeyOf(std::string_view title) {
  const std::size_t at = title.find('~');
  // A mark at the very end has no letter after it and gives 0, which IsHotKey never matches.
  if (at == std::string_view::npos || at + 1 >= title.size()) return 0;
  return Upper(static_cast<std::uint8_t>(title[at + 1]));
}

std::string StripHotMarks(std::string_view title) {
  std::string plain;
  for (char c : title)
    if (c != '~') plain += c;
  return plain;
}

bool IsHotKey(std::uint16_t keyCode, std::uint8_t hotLetter) {
  if (hotLetter == 0) return false;
  const std::uint8_t ch = static_cast<std::uint8_t>(keyCode & 0xFF);
  // A key that carries a character is judged by it alone; the Alt code is compared only when the
  // low byte is 0.
  if (ch != 0) return Upper(ch) == hotLetter;
  return keyCode == AltKeyOf(hotLetter);
}

Button::Button(const Rect& bounds, std::string title, CommandId command)
    : View(bounds), title_(std::move(title)), command_(command) {
  // The post-process phase comes after the current view, so a letter typed into a focused input
  // line is cleared there and doesn't press the button.
  options |= option::kSelectable | option::kPostProcess;
}

void Button::Press() { PutEvent(Event::Command(command_)); }

void Button::Draw() {
  const int w = Size().x;
  // The last column is kept for the shadow, unless the button is just one cell wide.
  const int face = w > 1 ? w - 1 : w;
  const std::uint8_t attr = GetColor(GetState(state::kFocused) ? kSelected : kNormal);
  const std::uint8_t shadow = GetColor(kShadow);
  FillRect(Extent(), ' ', shadow);
  WriteChar(0, 0, ' ', attr, face);
  const int length = static_cast<int>(StripHotMarks(title_).size());
  // With width 10 the face has 9 cells, and a plain title of 2 characters starts at (9 - 2 + 1) /
  // 2 = 4. A title that fills the face starts at 0.
  const int x = length >= face ? 0 : (face - length + 1) / 2;
  WriteHotText(x, 0, title_, attr, GetColor(kShortcut));
  if (w > 1) {
    WriteChar(face, 0, kShadowRight, shadow);
    // Starts one column in, so the cell below the face's left edge keeps the blank from the fill.
    WriteChar(1, 1, kShadowBelow, shadow, w - 1);
  }
}

void Button::HandleEvent(Event& event) {
  if (event.kind != kEvKeyDown) return;
  const bool focused = GetState(state::kFocused);
  if ((focused && (event.keyCode == key::kEnter || event.CharCode() == ' ')) ||
      IsHotKey(event.keyCode, HotKeyOf(title_))) {
    Press();
    event.Clear();
  }
}

Palette Button::GetPalette() const {
  // The order must match ButtonColor, entry n standing at index n - 1: kShortcut, 5, leads to
  // dialog entry 14.
  static constexpr char kButton[] = {
      static_cast<char>(dialog_color::kButtonNormal),   static_cast<char>(dialog_color::kButtonDefault),
      static_cast<char>(dialog_color::kButtonSelected), static_cast<char>(dialog_color::kButtonDisabled),
      static_cast<char>(dialog_color::kButtonShortcut), static_cast<char>(dialog_color::kButtonShadow)};
  return {kButton, 6};
}

void Button::SetState(std::uint16_t flags, bool on) {
  View::SetState(flags, on);
  // Draw picks the face colour by the focus, so a change has to be repainted.
  if (flags & (state::kSelected | state::kFocused)) DrawView();
}

}  // namespace vermol
