#pragma once
// A one-row text field: the text (at most maxLen characters), the cursor position, the first
// shown position and a selection. It draws the text with a one-column margin on each side and
// puts the caret at the position. Its own editing is simple (type over the selection, insert,
// Backspace, Del, Left, Right, Home, End); subclasses usually replace HandleEvent.
#include <string>
#include <string_view>

#include "platform/views/view.h"

namespace vermol {

class InputLine : public View {
 public:
  // Selectable; the caret shows while it has the focus.
  InputLine(const Rect& bounds, int maxLen);

  std::string data;   // cp850, at most maxLen bytes
  int maxLen;
  int curPos = 0;     // 0 .. data.size()
  int firstPos = 0;   // first text position shown after the left margin
  int selStart = 0;   // selection [selStart, selEnd)
  int selEnd = 0;

  // Dialog data transfer: the text.
  virtual std::string GetData() const { return data; }
  virtual void SetData(std::string_view text);
  // Selects the whole text (or nothing) and puts the position at 0.
  void SelectAll(bool enable);

  // Blank margin, then the text from firstPos in the input colour (selection in the selected
  // colour), arrows on the margins when text is hidden left or right; caret at curPos.
  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;
  // Gaining the focus selects the whole text, as a field does when its dialog opens.
  void SetState(std::uint16_t flags, bool on) override;

 protected:
  // Keeps curPos visible by moving firstPos, and sets the caret cell.
  void AdjustView();

 private:
  int CaretColumn() const;
};

}  // namespace vermol
