#include "shell/command_line.h"

#include <string_view>

#include "records/version.h"

namespace vermol {

CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help") return CommandLineRequest::kHelp;
    if (word == "--version") return CommandLineRequest::kVersion;
  }
  return CommandLineRequest::kRun;
}

std::string HelpText() {
  return "usage: vermol [--help | --version | ANY]\n"
         "\n"
         "Full-screen expert system for unicist homeopathy (80 x 25 terminal, Spanish screens).\n"
         "It works in the current folder, which must hold the data files QUEST-es.Txt,\n"
         "INDEX-es.Txt and Passage7.Dta (and MMH.Vrm for the analysis); it keeps the dossiers\n"
         "there in Dossiers.Vrm.\n"
         "\n"
         "  --help     print this text and exit\n"
         "  --version  print the version and exit\n"
         "  ANY        any other parameter selects the monochrome look\n"
         "\n"
         "Keys: F1 opens the consultation, Alt-X ends the program, Esc closes a message.\n"
         "Exit status: 0 after Alt-X; 2 when the program cannot work (data files missing, a\n"
         "malformed questionnaire, too little memory); 1 when the terminal cannot be used;\n"
         "the I/O status (100 and up) after an I/O error on a data file.\n"
         "\n"
         "To make a data folder from the sample data and start there:\n"
         "  vermol-tool init ~/consultas && cd ~/consultas && vermol\n"
         "The sample data demonstrate the program; they are not clinical knowledge.\n"
         "See vermol(1).\n";
}

std::string VersionLine() { return "vermol " + std::string(kVersionText) + "\n"; }

}  // namespace vermol
