#pragma once
// What the command line asks of the program. --help and --version are answered on standard output
// before the terminal is touched; any other parameter only selects the monochrome look.
#include <string>

namespace vermol {

enum class CommandLineRequest { kRun, kHelp, kVersion };

// The first of --help and --version among the parameters; kRun when neither is there.
CommandLineRequest ReadCommandLine(int argc, const char* const* argv);

// UTF-8 texts for standard output.
std::string HelpText();
std::string VersionLine();

}  // namespace vermol
