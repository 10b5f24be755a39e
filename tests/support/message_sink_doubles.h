#pragma once
// The message sink the tests hand to loaders and screens in place of the message box: it keeps
// every message it is shown and closes each with one fixed command. Free of GoogleTest, so that
// the fuzz targets can use it too.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/message_sink.h"
#include "screen_kit/commands.h"

namespace vermol::test {

// One message as the code passed it.
struct ShownMessage {
  std::string text;  // before the parameters go in
  std::vector<std::int32_t> params;
  std::uint16_t options = 0;
  std::string formatted;  // as the message box shows it
};

// A message as the user sees it: the text with its parameters in, and the buttons and kind.
struct BoxMessage {
  std::string text;
  std::uint16_t options = 0;
  bool operator==(const BoxMessage&) const = default;
};

class RecordingSink : public MessageSink {
 public:
  // Esc closes a message unless the test says otherwise.
  RecordingSink() = default;
  explicit RecordingSink(MessageAnswer answer) : answer_(answer) {}

  using MessageSink::Show;
  MessageAnswer Show(std::string_view text, std::span<const std::int32_t> params,
                     std::uint16_t options) override {
    shown.push_back(ShownMessage{std::string(text), {params.begin(), params.end()}, options,
                                 FormatMessage(text, params)});
    return answer_;
  }

  // The messages as the box showed them, in order.
  std::vector<BoxMessage> Boxes() const {
    std::vector<BoxMessage> boxes;
    for (const ShownMessage& message : shown) boxes.push_back({message.formatted, message.options});
    return boxes;
  }

  std::vector<ShownMessage> shown;

 private:
  MessageAnswer answer_ = MessageAnswer::kCancel;
};

}  // namespace vermol::test
