#include "dialogs/message_box.h"

#include <memory>
#include <vector>

#include "dialogs/commands.h"
#include "dialogs/message_box_layout.h"
#include "dialogs/name_field.h"
#include "platform/views/button.h"
#include "platform/views/dialog.h"
#include "platform/views/static_text.h"
#include "shell/application_frame.h"

namespace vermol {

namespace {

// Without an application there is nowhere to show a box: it counts as cancelled.
Group* DesktopOrNull() { return TheApplication != nullptr ? TheApplication->GetDesktop() : nullptr; }

Rect CentredOnDesktop(int width, int height) {
  const Group* desktop = DesktopOrNull();
  const Point size = desktop != nullptr ? desktop->Size() : Point{80, 23};
  const BoxPlacement box = CentredBox(size.x, size.y, width, height);
  return Rect(box.x, box.y, box.x + box.width, box.y + box.height);
}

void MakeFixed(Dialog& dialog) {
  dialog.SetShadow(false);
  dialog.frameFlags = 0;
}

}  // namespace

std::uint16_t MessageBox(std::string_view text, std::span<const std::int32_t> params, std::uint16_t options) {
  return MessageBoxInRect(CentredOnDesktop(kMessageBoxWidth, kMessageBoxHeight), text, params, options);
}

std::uint16_t MessageBoxInRect(const Rect& bounds, std::string_view text, std::span<const std::int32_t> params,
                               std::uint16_t options) {
  Group* desktop = DesktopOrNull();
  if (desktop == nullptr) return cmd::kCancel;
  Dialog dialog(bounds, std::string(MessageBoxTitle(options)));
  MakeFixed(dialog);
  const int width = bounds.Width();
  const int height = bounds.Height();
  StaticText staticText(Rect(3, 2, width - 2, height - 2), FormatMessage(text, params));
  dialog.Insert(&staticText);
  const std::vector<ButtonSpec> specs = MessageButtons(options);
  const std::vector<int> columns = ButtonColumns(width, static_cast<int>(specs.size()));
  std::vector<std::unique_ptr<Button>> buttons;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const int x = columns[i];
    buttons.push_back(std::make_unique<Button>(Rect(x, height - 3, x + kButtonWidth, height - 3 + kButtonHeight),
                                               std::string(specs[i].text), specs[i].command));
    dialog.Insert(buttons.back().get());
  }
  dialog.SetCurrent(buttons.empty() ? nullptr : buttons.front().get());
  const std::uint16_t result = ExecuteModal(dialog, *desktop);
  buttons.clear();
  return result;
}

std::uint16_t InputBox(std::string_view title, std::string_view label, PatientName& name) {
  return InputBoxInRect(CentredOnDesktop(kInputBoxWidth, kInputBoxHeight), title, label, name, kNameLength);
}

std::uint16_t InputBoxInRect(const Rect& bounds, std::string_view title, std::string_view label,
                             PatientName& name, std::uint8_t maxLength) {
  Group* desktop = DesktopOrNull();
  if (desktop == nullptr) return cmd::kCancel;
  Dialog dialog(bounds, std::string(title));
  MakeFixed(dialog);
  const int labelLength = DisplayedLength(label);
  NameField field(Rect(labelLength + 4, 2, bounds.Width() - 2, 3), maxLength);
  dialog.Insert(&field);
  NameLabel nameLabel(Rect(2, 2, labelLength + 3, 3), std::string(label), &field);
  nameLabel.light = true;
  dialog.Insert(&nameLabel);
  field.SetData(std::string_view(name.data(), name.size()));
  dialog.SetCurrent(&field);
  const std::uint16_t result = ExecuteModal(dialog, *desktop);
  if (result != cmd::kCancel) {
    const std::string entered = field.GetData();
    std::copy_n(entered.begin(), name.size(), name.begin());
  }
  return result;
}

std::uint16_t MessageBoxSink::Show(std::string_view text, std::span<const std::int32_t> params,
                                   std::uint16_t options) {
  return MessageBox(text, params, options);
}

}  // namespace vermol
