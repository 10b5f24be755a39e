#pragma once
// vermol-tool is a set of headless commands, each in its own file, registered by name
// ("dossiers", "mmh build", ...). The tool works in cp850 inside and prints UTF-8.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/message_sink.h"

namespace vermol::tool {

// Arguments after the command's own words; exit code as the result.
using CommandFunction = std::function<int(std::span<const std::string> args)>;

struct CommandRegistration {
  // name: one or two words, e.g. "analyse" or "mmh build"; the longest registered prefix wins.
  CommandRegistration(std::string_view name, std::string_view usage, CommandFunction run);
};

// Messages of the loaders, written to standard error as UTF-8 (centring marks dropped, one line
// per message line); the result is the command that closes a box: 11 (Esc).
class StderrMessageSink : public MessageSink {
 public:
  using MessageSink::Show;
  std::uint16_t Show(std::string_view text, std::span<const std::int32_t> params,
                     std::uint16_t options) override;
};

// Prints "vermol-tool: <message>" on standard error and returns exit code 2 (bad usage or data).
int Fail(std::string_view message);

// Takes "--name value" out of args; returns the default when absent. Throws nothing.
std::string TakeOption(std::vector<std::string>& args, std::string_view name, std::string fallback = {});
bool TakeFlag(std::vector<std::string>& args, std::string_view name);

}  // namespace vermol::tool
