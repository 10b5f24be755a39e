#pragma once
// The 20-character name field and its label. The field edits only at the end of the name, stores
// letters upper-cased, beeps at what it refuses and ends its box on Enter (with a name), Esc or
// Alt-X. The label keeps the field trimmed and the help context at 4101 (empty) or 4102.
#include <array>
#include <string>

#include "platform/views/commands.h"
#include "platform/views/input_line.h"
#include "platform/views/label.h"
#include "screen_kit/screen_host.h"

namespace vermol {

class NameField : public InputLine {
 public:
  // The host's help context follows the name.
  NameField(const Rect& bounds, int maxLength, ScreenHost& host);

  // Exactly 20 characters, no length byte; the position is left as it is.
  std::string GetData() const override;
  void SetData(std::string_view text) override;
  // Recomputes the position from the text: just after the last character that is neither a
  // blank nor '.', the trailing ones becoming dots.
  void TrimName();
  int Position() const { return curPos; }
  // Sets the host's help context for the name as it is now.
  void FollowName();

  void HandleEvent(Event& event) override;

 private:
  void Beep();
  void Changed();

  ScreenHost& host_;
};

class NameLabel : public Label {
 public:
  // Sees every event before the field does.
  NameLabel(const Rect& bounds, std::string text, NameField* field);
  void HandleEvent(Event& event) override;

 private:
  NameField* field_;
};

// The help context of a name box: 4101 while the name is empty, 4102 once typed.
HelpContextId NameBoxContext(int position);

}  // namespace vermol
