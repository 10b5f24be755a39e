/*
 * Runs the message and input boxes as modal dialogs built on the stack, so each box and its views
 * live only for one call. The message box variants differ in their rectangle and in whether the
 * desktop or the host runs the dialog; the rest is one shared routine that takes title, buttons
 * and columns from the layout arithmetic. The input box pairs a name field with a label that
 * refers to it, loads the name before the run and copies it back afterwards. The closing command
 * is the result, and the sink reduces it to a loader's answer.
 */
#include "dialogs/message_box.h"

#include <memory>
#include <vector>

#include "dialogs/message_box_layout.h"
#include "dialogs/name_field.h"
#include "platform/views/button.h"
#include "platform/views/dialog.h"
#include "platform/views/static_text.h"
#include "screen_kit/commands.h"

namespace vermol {

namespace {

// The rectangle is relative to the desktop group, whose origin is not added here. On a desktop of
// 80 by 23 a 56 by 8 box gets x = 12 and y = 15 / 2 = 7, so Rect(12, 7, 68, 15).
Rect CentredOnDesktop(ScreenHost& host, int width, int height) {
  const Point size = host.DesktopGroup().Size();
  const BoxPlacement box = CentredBox(size.x, size.y, width, height);
  return Rect(box.x, box.y, box.x + box.width, box.y + box.height);
}

void MakeFixed(Dialog& dialog) {
  dialog.SetShadow(false);
  dialog.frameFlags = 0;
}

CommandId RunMessageBox(ScreenHost& host, const Rect& bounds, std::string_view text,
                        std::span<const std::int32_t> params, std::uint16_t options, bool overAll);

}  // namespace

CommandId MessageBox(ScreenHost& host, std::string_view text, std::span<const std::int32_t> params,
                     std::uint16_t options) {
  return MessageBoxInRect(host, CentredOnDesktop(host, kMessageBoxWidth, kMessageBoxHeight), text, params, options);
}

CommandId MessageBoxInRect(ScreenHost& host, const Rect& bounds, std::string_view text,
                           std::span<const std::int32_t> params, std::uint16_t options) {
  return RunMessageBox(host, bounds, text, params, options, false);
}

CommandId MessageBoxOverAll(ScreenHost& host, std::string_view text, std::span<const std::int32_t> params,
                            std::uint16_t options) {
  Rect bounds = CentredOnDesktop(host, kMessageBoxWidth, kMessageBoxHeight);
  const Point origin = host.DesktopGroup().Origin();
  // The host runs this box on the whole screen, so the desktop's origin must be added; without it
  // the box would shift whenever the desktop does not start at 0, 0.
  bounds.Move(origin.x, origin.y);
  return RunMessageBox(host, bounds, text, params, options, true);
}

namespace {

CommandId RunMessageBox(ScreenHost& host, const Rect& bounds, std::string_view text,
                        std::span<const std::int32_t> params, std::uint16_t options, bool overAll) {
  Dialog dialog(bounds, std::string(MessageBoxTitle(options)));
  MakeFixed(dialog);
  const int width = bounds.Width();
  const int height = bounds.Height();
  StaticText staticText(Rect(3, 2, width - 2, height - 2), FormatMessage(text, params));
  dialog.Insert(&staticText);
  const std::vector<ButtonSpec> specs = MessageButtons(options);
  const std::vector<int> columns = ButtonColumns(width, static_cast<int>(specs.size()));
  // The vector owns the buttons while the dialog receives raw pointers. Separate allocations keep
  // those addresses fixed when the vector grows.
  std::vector<std::unique_ptr<Button>> buttons;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const int x = columns[i];
    buttons.push_back(std::make_unique<Button>(Rect(x, height - 3, x + kButtonWidth, height - 3 + kButtonHeight),
                                               std::string(specs[i].text), specs[i].command));
    dialog.Insert(buttons.back().get());
  }
  // The first button in the order Oui, Non, OK, ESC starts as the current one; options without a
  // button bit leave none.
  dialog.SetCurrent(buttons.empty() ? nullptr : buttons.front().get());
  const CommandId result = overAll ? host.RunModal(dialog) : ExecuteModal(dialog, host.DesktopGroup());
  buttons.clear();
  return result;
}

}  // namespace

CommandId InputBox(ScreenHost& host, std::string_view title, std::string_view label, PatientName& name) {
  return InputBoxInRect(host, CentredOnDesktop(host, kInputBoxWidth, kInputBoxHeight), title, label, name,
                        kNameLength);
}

CommandId InputBoxInRect(ScreenHost& host, const Rect& bounds, std::string_view title, std::string_view label,
                         PatientName& name, std::uint8_t maxLength) {
  Dialog dialog(bounds, std::string(title));
  MakeFixed(dialog);
  const int labelLength = DisplayedLength(label);
  // A label showing 3 characters occupies columns 2 to 5 and the field starts at column 7; in a
  // box 41 wide the field ends before column 39. The field is built first because the label needs
  // its address.
  NameField field(Rect(labelLength + 4, 2, bounds.Width() - 2, 3), maxLength, host);
  dialog.Insert(&field);
  NameLabel nameLabel(Rect(2, 2, labelLength + 3, 3), std::string(label), &field);
  nameLabel.light = true;
  dialog.Insert(&nameLabel);
  // This loads the text but not the typing position, which the label works out at the first event
  // it sees.
  field.SetData(std::string_view(name.data(), name.size()));
  dialog.SetCurrent(&field);
  const CommandId result = ExecuteModal(dialog, host.DesktopGroup());
  // Every command except cancel writes the name back, quitting included.
  if (result != cmd::kCancel) {
    const std::string entered = field.GetData();
    std::copy_n(entered.begin(), name.size(), name.begin());
  }
  return result;
}

// A closing command other than these three, such as quit, counts as a cancel.
MessageAnswer AnswerOf(CommandId command) {
  switch (command) {
    case cmd::kOk: return MessageAnswer::kOk;
    case cmd::kYes: return MessageAnswer::kYes;
    case cmd::kNo: return MessageAnswer::kNo;
    default: return MessageAnswer::kCancel;
  }
}

MessageAnswer MessageBoxSink::Show(std::string_view text, std::span<const std::int32_t> params,
                                   std::uint16_t options) {
  return AnswerOf(MessageBox(host_, text, params, options));
}

}  // namespace vermol
