#pragma once
// How loaders and other non-view code talk to the user: a cp850 message text (lines separated by 13,
// a line starting with 3 is centred, "%d" takes the next parameter) and the message box options.
// The application binds it to the message box; a command-line tool binds it to standard error.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vermol {

namespace msg {
inline constexpr std::uint16_t kAttention = 0x0000;
inline constexpr std::uint16_t kError = 0x0001;
inline constexpr std::uint16_t kInformation = 0x0002;
inline constexpr std::uint16_t kConfirm = 0x0003;
inline constexpr std::uint16_t kYesButton = 0x0100;
inline constexpr std::uint16_t kNoButton = 0x0200;
inline constexpr std::uint16_t kOkButton = 0x0400;
inline constexpr std::uint16_t kCancelButton = 0x0800;
inline constexpr char kLineBreak = 13;
inline constexpr char kCentre = 3;
}  // namespace msg

// What closed a message: the button chosen, or Esc. Loaders stand below the views and never see a
// command; the message box turns its closing command into one of these at one place
// (MessageBoxSink), with the same numbers.
enum class MessageAnswer : std::uint16_t { kOk = 10, kCancel = 11, kYes = 12, kNo = 13 };

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the message and returns what closed it.
  virtual MessageAnswer Show(std::string_view text, std::span<const std::int32_t> params,
                             std::uint16_t options) = 0;
  MessageAnswer Show(std::string_view text, std::uint16_t options) { return Show(text, {}, options); }
};

// Replaces each "%d" by the decimal value of the next parameter (missing ones print as 0) and each
// "%%" by one '%', so that text from a data file can be shown literally (EscapePercent).
std::string FormatMessage(std::string_view text, std::span<const std::int32_t> params);
// The text with each '%' doubled: FormatMessage gives it back unchanged.
std::string EscapePercent(std::string_view text);

}  // namespace vermol
