#pragma once
// The two boxes every part of the program talks through: the message box (a formatted text, a
// title chosen by the options, up to four buttons) and the input box (a 20-character name). Both
// run modally on the desktop and return the command that closed them.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/system/message_sink.h"
#include "platform/terminal/geometry.h"
#include "screen_kit/screen_host.h"
#include "vocabulary/patient_name.h"

namespace vermol {

CommandId MessageBox(ScreenHost& host, std::string_view text, std::span<const std::int32_t> params,
                     std::uint16_t options);
CommandId MessageBoxInRect(ScreenHost& host, const Rect& bounds, std::string_view text,
                           std::span<const std::int32_t> params, std::uint16_t options);
// The same box where MessageBox puts it, but over every window, those run over the whole screen
// (a record list) included: a box on the desktop would open beneath them.
CommandId MessageBoxOverAll(ScreenHost& host, std::string_view text, std::span<const std::int32_t> params,
                            std::uint16_t options);

// name: read when the box opens, written back unless the box was cancelled (11).
CommandId InputBox(ScreenHost& host, std::string_view title, std::string_view label, PatientName& name);
CommandId InputBoxInRect(ScreenHost& host, const Rect& bounds, std::string_view title, std::string_view label,
                         PatientName& name, std::uint8_t maxLength);

// What a loader hears back from the box: the box closes only with its buttons' commands or Esc.
MessageAnswer AnswerOf(CommandId command);

// The loaders' messages, shown in the message box.
class MessageBoxSink : public MessageSink {
 public:
  explicit MessageBoxSink(ScreenHost& host) : host_(host) {}
  using MessageSink::Show;
  MessageAnswer Show(std::string_view text, std::span<const std::int32_t> params,
                     std::uint16_t options) override;

 private:
  ScreenHost& host_;
};

}  // namespace vermol
