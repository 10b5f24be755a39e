// vermol-tool: the commands registered by their files, parsed with CLI11; help and version on
// standard output with exit code 0, a refusal on standard error with exit code 2.
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <string>

#include "exchange/shown_text.h"
#include "platform/terminal/cp850.h"
#include "records/version.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

constexpr int kUsageError = 2;

struct Entry {
  std::string summary;
  CommandSetup setup;
};

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

// The first word of two-word commands.
const std::map<std::string, std::string>& Groups() {
  static const std::map<std::string, std::string> groups = {
      {"dossiers", "Lists, exports and imports the dossiers of a data folder"},
      {"index", "Builds the alphabetical index"},
      {"mmh", "Lists, exports and builds materia medica files"},
      {"passage", "Builds the factor matrix"},
      {"quest", "Builds the questionnaire"},
  };
  return groups;
}

std::string VersionLine() {
  std::string line = "vermol-tool " + std::string(kVersionText);
  const std::string build = VERMOL_PROJECT_VERSION;
  if (!build.empty()) line += ", build " + build;
  return line;
}

// The command that was being parsed: the deepest one the parser entered.
CLI::App* Deepest(CLI::App* app) {
  for (CLI::App* sub = app; sub != nullptr;) {
    const auto parsed = sub->get_subcommands();
    if (parsed.empty()) return sub;
    sub = parsed.front();
  }
  return app;
}

std::string CommandPath(CLI::App* command) {
  std::string path;
  for (CLI::App* at = command; at != nullptr; at = at->get_parent())
    path = at->get_name() + (path.empty() ? "" : " " + path);
  return path;
}

int Refuse(CLI::App& tool, const CLI::ParseError& error) {
  if (error.get_exit_code() == 0) return tool.exit(error);  // --help, --version
  CLI::App* command = Deepest(&tool);
  std::string reason = error.what();
  if (command->get_require_subcommand_min() > 0) {
    const auto rest = command->remaining();
    const std::string word = rest.empty() ? std::string() : rest.front();
    reason = word.empty()              ? "a command is needed"
             : word.starts_with("-") ? Quoted(word) + " is not an option of " + CommandPath(command)
                                     : Quoted(word) + " is not a command of " + CommandPath(command);
  }
  std::cerr << "vermol-tool: " << TerminalSafe(reason) << " (" << CommandPath(command) << " --help shows the usage)\n";
  return kUsageError;
}

}  // namespace

CommandRegistration::CommandRegistration(std::string_view name, std::string_view summary, CommandSetup setup) {
  Registry()[std::string(name)] = Entry{std::string(summary), std::move(setup)};
}

std::uint16_t StderrMessageSink::Show(std::string_view text, std::span<const std::int32_t> params,
                                      std::uint16_t /*options*/) {
  std::string line;
  for (char c : FormatMessage(text, params)) {
    if (c == msg::kLineBreak) {
      std::cerr << Cp850ToUtf8(line) << '\n';
      line.clear();
    } else if (c != msg::kCentre) {
      line += c;
    }
  }
  if (!line.empty()) std::cerr << Cp850ToUtf8(line) << '\n';
  return 11;
}

int Fail(std::string_view message) {
  std::cerr << "vermol-tool: " << TerminalSafe(message) << '\n';
  return kUsageError;
}

}  // namespace vermol::tool

int main(int argc, char** argv) {
  using namespace vermol::tool;
  CLI::App tool("Vermol's command-line tools: data folders, dossiers, analyses and the sample knowledge base.",
                "vermol-tool");
  tool.set_version_flag("--version", VersionLine());
  tool.require_subcommand(1);
  tool.get_formatter()->label("SUBCOMMAND", "COMMAND");
  tool.footer("'vermol-tool COMMAND --help' shows a command's options. The bundled sample data demonstrate the "
              "program; they are not clinical knowledge.");
  std::map<CLI::App*, std::function<int()>> runs;
  std::map<std::string, CLI::App*> groups;
  for (auto& [name, entry] : Registry()) {
    CLI::App* parent = &tool;
    std::string word = name;
    if (const std::size_t space = name.find(' '); space != std::string::npos) {
      const std::string group = name.substr(0, space);
      CLI::App*& made = groups[group];
      if (made == nullptr) {
        const auto described = Groups().find(group);
        made = tool.add_subcommand(group, described == Groups().end() ? "" : described->second);
        made->require_subcommand(1);
        made->group("Commands");
      }
      parent = made;
      word = name.substr(space + 1);
    }
    CLI::App* command = parent->add_subcommand(word, entry.summary);
    command->group("Commands");
    CommandLine line(*command);
    runs[command] = entry.setup(line);
  }
  try {
    tool.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return Refuse(tool, error);
  }
  try {
    return runs.at(Deepest(&tool))();
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}
