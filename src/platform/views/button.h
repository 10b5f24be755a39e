#pragma once
// A push button: a title with its hot key between "~" marks ("~O~ui"), drawn with a one-cell
// shadow line. Pressing it posts its command (PutEvent), so the dialog's loop receives it next.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/views/view.h"

namespace vermol {

// The hot key letter of a "~X~" title, upper-cased, or 0 when it has none.
std::uint8_t HotKeyOf(std::string_view title);
// The title without its "~" marks.
std::string StripHotMarks(std::string_view title);
// Whether a key press is the hot key letter: the letter itself (either case) or Alt with it.
bool IsHotKey(std::uint16_t keyCode, std::uint8_t hotLetter);

class Button : public View {
 public:
  // Selectable and post-process (its hot key works while another view has the focus).
  Button(const Rect& bounds, std::string title, CommandId command);

  const std::string& Title() const { return title_; }
  CommandId Command() const { return command_; }
  // Posts the command event (no information) to the top group's event slot.
  virtual void Press();

  // Face in button colours (selected colour when focused, hot letter in the shortcut colour),
  // shadow in the button shadow colour.
  void Draw() override;
  // Space or Enter while focused, or the hot key at any time: Press and clear the event.
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;
  void SetState(std::uint16_t flags, bool on) override;

 private:
  std::string title_;
  CommandId command_;
};

}  // namespace vermol
