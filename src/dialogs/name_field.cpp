/*
 * Connects the name-editing rules to an input line and its label. For each key the field copies
 * its string into a fixed array, applies the rules there and copies the result back. The label
 * handles events first: it finds the end of the name if the position is still 0 and updates the
 * help context, then leaves the event for the field. Events the field handles are cleared and
 * followed by a refresh; others stay untouched for other views.
 */
#include "dialogs/name_field.h"

#include <algorithm>

#include "dialogs/name_text.h"
#include "platform/views/program.h"
#include "screen_kit/commands.h"
#include "vocabulary/patient_name.h"

namespace vermol {

namespace {

// Always yields a full array: shorter data is padded with dots, longer data is cut.
NameText ToNameText(const std::string& data) {
  NameText text;
  text.fill('.');
  std::copy_n(data.begin(), std::min(data.size(), text.size()), text.begin());
  return text;
}

}  // namespace

HelpContextId NameBoxContext(int position) { return position == 0 ? hc::kNameBoxEmpty : hc::kNameBoxTyped; }

NameField::NameField(const Rect& bounds, int maxLength, ScreenHost& host) : InputLine(bounds, maxLength), host_(host) {
  data.assign(kNameLength, '.');
}

std::string NameField::GetData() const {
  const NameText text = ToNameText(data);
  return std::string(text.begin(), text.end());
}

void NameField::SetData(std::string_view text) {
  data.assign(text.substr(0, kNameLength));
  data.resize(kNameLength, '.');
  DrawView();
}

void NameField::TrimName() {
  NameText text = ToNameText(data);
  // The qualification is needed because the member of the same name hides the free function.
  curPos = vermol::TrimName(text);
  data.assign(text.begin(), text.end());
}

void NameField::FollowName() { host_.SetHelpContext(NameBoxContext(curPos)); }

void NameField::Beep() {
  if (Program* program = TopProgram()) program->Bell();
}

void NameField::Changed() {
  FollowName();
  AdjustView();
  DrawView();
}

void NameField::HandleEvent(Event& event) {
  if (event.kind == kEvCommand) {
    switch (event.command) {
      case cmd::kCancel:
        EndModal(cmd::kCancel);
        break;
      case cmd::kOk:
        // An empty name cannot be confirmed: the box beeps and stays open, and the command is
        // still consumed below.
        if (curPos > 0) {
          EndModal(cmd::kOk);
        } else {
          Beep();
        }
        break;
      case cmd::kQuit:
        EndModal(cmd::kQuit);
        break;
      default:
        return;
    }
  } else if (event.kind == kEvKeyDown) {
    NameText text = ToNameText(data);
    const int limit = std::clamp(maxLen, 0, kNameLength);
    // ApplyNameKey knows only the full 20 places, so a shorter limit has to be enforced before it.
    // With a limit of 8 and position 8 a letter is dropped here, while Backspace goes on and
    // erases.
    if (curPos >= limit && IsRecordNameCharacter(event.CharCode())) {
      // a full name ignores further characters silently
    } else if (ApplyNameKey(text, curPos, event.keyCode) == NameKeyResult::kBeep) {
      Beep();
    }
    data.assign(text.begin(), text.end());
  } else {
    return;
  }
  event.Clear();
  Changed();
}

NameLabel::NameLabel(const Rect& bounds, std::string text, NameField* field)
    : Label(bounds, std::move(text), field), field_(field) {
  options = option::kPreProcess;
}

void NameLabel::HandleEvent(Event&) {
  if (field_ == nullptr) return;
  // Position 0 means either a freshly loaded name or an empty one. The first gets its true end
  // here; for the second the trim returns 0 again and changes nothing.
  if (field_->Position() == 0) field_->TrimName();
  field_->FollowName();
  field_->DrawView();
}

}  // namespace vermol
