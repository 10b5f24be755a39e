#pragma once
// What the command line asks of the program. --help and --version are answered on standard output
// before the terminal is touched. The data folder comes from --dir DIR (or -C DIR), else from a
// parameter that names an existing folder, else from VERMOL_DIR, else it is the current folder;
// any other word only selects the monochrome look, and an unknown --option is refused.
#include <functional>
#include <string>
#include <string_view>

namespace vermol {

enum class CommandLineRequest { kRun, kHelp, kVersion, kUsageError };

struct CommandLineChoice {
  CommandLineRequest request = CommandLineRequest::kRun;
  std::string folder;       // the data folder; empty: the current folder
  int monochromeWords = 0;  // the words left once the folder is taken: more than 0, monochrome
  std::string problem;      // kUsageError: what was refused, one line without its end
};

// isFolder: whether a path names an existing folder; environmentDir: VERMOL_DIR, or null.
CommandLineChoice ReadCommandLine(int argc, const char* const* argv, const char* environmentDir,
                                  const std::function<bool(const std::string&)>& isFolder);

// A value from the command line as a message shows it: quoted, control characters as escapes (so
// that no terminal sequence reaches the terminal), a long one cut after 400 bytes.
std::string Shown(std::string_view value);

// UTF-8 texts for standard output.
std::string HelpText();
std::string VersionLine();

}  // namespace vermol
