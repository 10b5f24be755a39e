#pragma once
// vermol-tool is a set of headless commands, each in its own file, registered by name
// ("dossiers list", "mmh build", ...). The tool works in cp850 inside and prints UTF-8.
//
// A command is a struct of its options with a Declare member, and a function that runs it:
//
//   struct AnalyseOptions {
//     std::string profile;
//     bool json = false;
//     void Declare(CommandLine& line) {
//       line.Option("--profile", profile, "TEXT", "the profile").Required();
//       line.Flag("--json", json, "prints JSON");
//     }
//   };
//   int Analyse(const AnalyseOptions& options);
//   const CommandRegistration registration("analyse", "Analyses one profile", Analyse);
//
// The command line is parsed before the command runs: --opt value and --opt=value, --help for
// the tool and for each command on standard output, and a refusal that names the argument.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/message_sink.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vermol::tool {

// One option or argument of a command, to add conditions to.
class OptionRules {
 public:
  explicit OptionRules(CLI::Option* option) : option_(option) {}
  OptionRules& Required();
  OptionRules& ExistingFolder();
  OptionRules& Range(int min, int max);
  // check: the reason a value is refused ("needs 278 characters"), or an empty text.
  OptionRules& Check(std::function<std::string(const std::string& value)> check);
  // Refused unless `other` is given too.
  OptionRules& Needs(const OptionRules& other);
  // Refused when `other` is given too.
  OptionRules& Excludes(const OptionRules& other);

 private:
  CLI::Option* option_;
};

// What a command declares, bound to the fields of its options. flags: "--dir" or "-o,--output";
// valueName: "DIR". A value the field holds already is the default the help shows.
class CommandLine {
 public:
  explicit CommandLine(CLI::App& command) : command_(command) {}
  OptionRules Option(std::string_view flags, std::string& value, std::string_view valueName, std::string_view help);
  OptionRules Option(std::string_view flags, int& value, std::string_view valueName, std::string_view help);
  OptionRules Option(std::string_view flags, double& value, std::string_view valueName, std::string_view help);
  void Flag(std::string_view flags, bool& value, std::string_view help);
  OptionRules Choice(std::string_view flags, std::string& value, std::vector<std::string> choices,
                     std::string_view help);
  // Positional arguments, required: one, or one or more.
  OptionRules Argument(std::string_view name, std::string& value, std::string_view help);
  OptionRules Arguments(std::string_view name, std::vector<std::string>& values, std::string_view help);

 private:
  CLI::App& command_;
};

// Declares a command's options on its line and gives back what runs it once they are parsed.
using CommandSetup = std::function<std::function<int()>(CommandLine& line)>;

struct CommandRegistration {
  // name: one or two words, e.g. "analyse" or "mmh build"; summary: one line for the help.
  // run: the exit code of the command, given its parsed options.
  template <class Options>
  CommandRegistration(std::string_view name, std::string_view summary, int (*run)(const Options&))
      : CommandRegistration(name, summary, CommandSetup([run](CommandLine& line) {
                              auto options = std::make_shared<Options>();
                              options->Declare(line);
                              return std::function<int()>([options, run] { return run(*options); });
                            })) {}
  CommandRegistration(std::string_view name, std::string_view summary, CommandSetup setup);
};

// Messages of the loaders, written to standard error as UTF-8 (centring marks dropped, one line
// per message line); the answer is always Esc.
class StderrMessageSink : public MessageSink {
 public:
  using MessageSink::Show;
  MessageAnswer Show(std::string_view text, std::span<const std::int32_t> params,
                     std::uint16_t options) override;
};

// Prints "vermol-tool: <message>" on standard error, fit for a terminal (see shown_text.h), and
// returns exit code 2 (bad usage or data).
int Fail(std::string_view message);

}  // namespace vermol::tool
