// vermol-tool: the commands registered by their files, parsed with CLI11; help and version on
// standard output with exit code 0, a refusal on standard error with exit code 2, and exit code 1
// when standard output could not take everything written to it.
#include <fcntl.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <streambuf>
#include <string>
#include <vector>

#include "exchange/shown_text.h"
#include "platform/terminal/cp850.h"
#include "records/version.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputError = 1;

struct Entry {
  std::string summary;
  CommandSetup setup;
};

// The program's messages of this run, each made one line, not yet written: a refusal carries them
// on its own line; any left are written when the command ends.
std::vector<std::string>& PendingMessages() {
  static std::vector<std::string> pending;
  return pending;
}

void WritePendingMessages() {
  for (const std::string& message : PendingMessages()) std::cerr << "vermol-tool: " << message << '\n';
  PendingMessages().clear();
}

std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

// The first word of two-word commands.
const std::map<std::string, std::string>& Groups() {
  static const std::map<std::string, std::string> groups = {
      {"dossiers", "Lists, exports and imports the dossiers of a data folder"},
      {"history", "Lists, shows, exports and imports the follow-up history of a data folder"},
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

// std::cout as it writes by default, through stdio's standard output (so that it keeps its order
// with the commands that print through stdio), but keeping the reason of the first write that
// failed: once stdio has given up, a later flush no longer says why.
class CheckedStandardOutput : public std::streambuf {
 public:
  int FirstError() const { return firstError_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize n) override {
    const std::size_t wrote = std::fwrite(text, 1, static_cast<std::size_t>(n), stdout);
    Check();
    return static_cast<std::streamsize>(wrote);
  }
  int sync() override {
    const int flushed = std::fflush(stdout);
    Check();
    return flushed == 0 ? 0 : -1;
  }

 private:
  void Check() {
    if (firstError_ == 0 && std::ferror(stdout) != 0) firstError_ = errno != 0 ? errno : EIO;
  }
  int firstError_ = 0;
};

CheckedStandardOutput& StandardOutput() {
  static CheckedStandardOutput output;
  return output;
}

// Everything printed must have reached its file: a backup exported onto a full disk is otherwise
// cut short without a word. Both the stream and stdio write standard output, so both are flushed,
// and closing it reports what only the close can (a file system that writes late).
int FinishOutput(int exitCode) {
  WritePendingMessages();
  std::cout.flush();
  bool failed = std::cout.fail() || std::ferror(stdout) != 0;
  int reason = StandardOutput().FirstError();
  errno = 0;
  if (std::fflush(stdout) != 0) {
    failed = true;
    if (reason == 0) reason = errno;
  }
  std::cout.rdbuf(nullptr);  // nothing may reach stdout once it is closed, not even the flush at exit
  errno = 0;
  if (std::fclose(stdout) != 0) {
    failed = true;
    if (reason == 0) reason = errno;
  }
  if (!failed) return exitCode;
  std::cerr << "vermol-tool: standard output could not be written"
            << (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string())
            << "; what it holds is incomplete\n";
  return exitCode == 0 ? kOutputError : exitCode;
}

}  // namespace

CommandRegistration::CommandRegistration(std::string_view name, std::string_view summary, CommandSetup setup) {
  Registry()[std::string(name)] = Entry{std::string(summary), std::move(setup)};
}

MessageAnswer StderrMessageSink::Show(std::string_view text, std::span<const std::int32_t> params,
                                      std::uint16_t /*options*/) {
  // The box's lines joined by single blanks.
  std::string line;
  for (char c : FormatMessage(text, params)) {
    if (c == msg::kLineBreak || c == msg::kCentre) c = ' ';
    if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!line.empty()) PendingMessages().push_back(TerminalSafe(Cp850ToUtf8(line)));
  return MessageAnswer::kCancel;
}

int Fail(std::string_view message) {
  std::string said;
  for (const std::string& pending : PendingMessages()) said += (said.empty() ? " (" : "; ") + pending;
  PendingMessages().clear();
  std::cerr << "vermol-tool: " << TerminalSafe(message) << (said.empty() ? "" : said + ")") << '\n';
  return kUsageError;
}

}  // namespace vermol::tool

namespace vermol::tool {
namespace {

// The command the words name, as the registry knows it ("analyse", "dossiers list"), before they are
// parsed: only it is declared, with its options, since declaring every command costs more than
// most commands' whole work; the help of the tool or of a group, and a word that names no command,
// get them all. Options come only after the command's words.
std::string InvokedCommand(int argc, char** argv) {
  std::string command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.starts_with("-")) {
      if (command.empty()) continue;
      break;
    }
    command += (command.empty() ? "" : " ") + std::string(word);
    if (!Groups().contains(command)) break;
  }
  return command;
}

int RunTool(int argc, char** argv) {
  CLI::App tool("Vermol's command-line tools: data folders, dossiers, analyses and the sample knowledge base.",
                "vermol-tool");
  tool.set_version_flag("--version", VersionLine());
  tool.require_subcommand(1);
  tool.get_formatter()->label("SUBCOMMAND", "COMMAND");
  tool.footer("'vermol-tool COMMAND --help' shows a command's options. The bundled sample data demonstrate the "
              "program; they are not clinical knowledge.");
  std::map<CLI::App*, std::function<int()>> runs;
  std::map<std::string, CLI::App*> groups;
  const std::string invoked = InvokedCommand(argc, argv);
  const bool onlyInvoked = Registry().contains(invoked);
  for (auto& [name, entry] : Registry()) {
    if (onlyInvoked && name != invoked) continue;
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
    if (name == invoked) {
      CommandLine line(*command);
      runs[command] = entry.setup(line);
    }
  }
  try {
    tool.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return Refuse(tool, error);
  }
  try {
    const auto run = runs.find(Deepest(&tool));
    if (run == runs.end()) return Fail("the command could not be told from its options");
    return run->second();
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}

}  // namespace
}  // namespace vermol::tool

int main(int argc, char** argv) {
  using namespace vermol::tool;
  // A standard file the caller closed must stay taken: a file the command opens would otherwise
  // get its number and receive the output. Standard output so taken refuses every write (read
  // only), so its closing is still found out and reported.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", fd == 1 ? O_RDONLY : O_RDWR);
  }
  std::cout.rdbuf(&StandardOutput());
  return FinishOutput(RunTool(argc, argv));
}
