/*
 * Draws a caption tied to another view and gives that view a keyboard shortcut. HandleEvent turns
 * Alt plus the hot letter into a Select of the link, while focus broadcasts only ask for a
 * repaint. Draw then reads the link's state afresh, so the label keeps no copy of who has the
 * focus.
 */
#include "platform/views/label.h"

#include "platform/terminal/pc_keyboard.h"
#include "platform/views/application_palette.h"
#include "platform/views/button.h"

namespace vermol {

namespace {
enum LabelColor { kNormal = 1, kHighlight = 2, kShortcut = 3 };
}  // namespace

Label::Label(const Rect& bounds, std::string text, View* link)
    : View(bounds), link_(link), text_(std::move(text)) {
  options |= option::kPostProcess;
}

void Label::Draw() {
  const bool lit = light || (link_ && link_->GetState(state::kFocused));
  const std::uint8_t attr = GetColor(lit ? kHighlight : kNormal);
  FillRect(Extent(), ' ', attr);
  WriteHotText(1, 0, text_, attr, GetColor(kShortcut));
}

void Label::HandleEvent(Event& event) {
  if (event.kind == kEvKeyDown) {
    const std::uint8_t hot = HotKeyOf(text_);
    if (link_ && hot != 0 && event.keyCode == AltKeyOf(hot)) {
      link_->Select();
      event.Clear();
    }
  } else if (event.kind == kEvBroadcast &&
             (event.command == broadcast::kReceivedFocus || event.command == broadcast::kReleasedFocus)) {
    // The broadcast's info is not compared with the link, so a focus change of an unrelated view
    // also repaints.
    DrawView();
  }
}

Palette Label::GetPalette() const {
  static constexpr char kLabel[] = {static_cast<char>(dialog_color::kLabelNormal),
                                    static_cast<char>(dialog_color::kLabelHighlight),
                                    static_cast<char>(dialog_color::kLabelShortcut)};
  return {kLabel, 3};
}

}  // namespace vermol
