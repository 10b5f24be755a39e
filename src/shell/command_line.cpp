/*
 * Turns the argument vector and the environment's folder into one CommandLineChoice, and words the
 * texts that go with it. ReadCommandLine scans twice: first for the two requests that win at once,
 * then for options and the folder, collecting the words left over. A refusal returns immediately
 * with its message, in which Shown quotes a value the user gave. The environment is consulted only
 * after the scan, and the leftover words are counted last.
 */
#include "shell/command_line.h"

#include <vector>

#include "records/version.h"
#include "shell/application_frame.h"

namespace vermol {

std::string Shown(std::string_view value) {
  constexpr std::size_t kLongest = 400;
  std::string shown = "\"";
  for (const char c : value.substr(0, kLongest)) {
    // Unsigned, so that bytes from 0x80 up (UTF-8 letters) do not compare as negative and pass
    // unchanged.
    const auto byte = static_cast<unsigned char>(c);
    // Quote and backslash are escaped too, so the closing quote stays unambiguous. Byte 0x1B
    // becomes \x1b: high half 1, low half 11, digit 'b'.
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
      static constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    } else {
      shown += c;
    }
  }
  shown += '"';
  // Gives the full length before the cut and before escaping.
  if (value.size() > kLongest) shown += "... (" + std::to_string(value.size()) + " bytes)";
  return shown;
}

namespace {

CommandLineChoice Refused(std::string problem) {
  CommandLineChoice choice;
  choice.request = CommandLineRequest::kUsageError;
  choice.problem = std::move(problem);
  return choice;
}

}  // namespace

CommandLineChoice ReadCommandLine(int argc, const char* const* argv, const char* environmentDir,
                                  const std::function<bool(const std::string&)>& isFolder) {
  // --help and --version win over anything else, wherever they stand.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help") return {CommandLineRequest::kHelp, {}, 0, {}};
    if (word == "--version") return {CommandLineRequest::kVersion, {}, 0, {}};
  }
  CommandLineChoice choice;
  bool folderGiven = false;  // by --dir or -C
  bool folderNamed = false;  // by a parameter that names a folder
  bool optionsEnd = false;
  // CountParameters starts at index 1, so slot 0 must hold a program name even when argc is 0.
  std::vector<const char*> words{argc > 0 ? argv[0] : "vermol"};
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (!optionsEnd && word == "--") {
      optionsEnd = true;
      continue;
    }
    if (!optionsEnd && (word == "--dir" || word == "-C" || word.starts_with("--dir="))) {
      const std::string option = word.starts_with("--dir=") ? "--dir" : word;
      if (folderGiven) return Refused(option + ": the data folder is given twice");
      std::string value;
      if (word.starts_with("--dir=")) {
        value = word.substr(6);
      } else if (i + 1 < argc) {
        // Steps past the value, so the loop does not read it again as a word of its own.
        value = argv[++i];
      } else {
        return Refused(option + " needs a folder");
      }
      // An empty value is refused because an empty folder in the choice stands for the current
      // folder.
      if (value.empty() || !isFolder(value)) return Refused(option + ": no folder named " + Shown(value));
      // Replaces a folder that an earlier plain parameter named, so the option wins in either
      // order.
      choice.folder = value;
      folderGiven = true;
      continue;
    }
    if (!optionsEnd && word.starts_with("--")) return Refused(Shown(word) + " is not an option of vermol");
    // Just the first such parameter is taken; once a folder is set, a further folder name falls
    // through and counts as a monochrome word.
    if (!folderGiven && !folderNamed && !word.empty() && isFolder(word)) {
      choice.folder = word;
      folderNamed = true;
      continue;
    }
    words.push_back(argv[i]);
  }
  // An empty folder here means the command line named none. A bad VERMOL_DIR is refused, with no
  // fallback to the current folder.
  if (choice.folder.empty() && environmentDir != nullptr && *environmentDir != '\0') {
    if (!isFolder(environmentDir))
      return Refused(std::string("VERMOL_DIR: no folder named ") + Shown(environmentDir));
    choice.folder = environmentDir;
  }
  // Counts blank-separated words, not arguments: mono, "a b" and "" give 1 + 2 + 0 = 3.
  choice.monochromeWords = CountParameters(static_cast<int>(words.size()), words.data());
  return choice;
}

std::string HelpText() {
  return "usage: vermol [--dir DIR | -C DIR | DIR] [--help | --version | WORD]\n"
         "\n"
         "Full-screen expert system for unicist homeopathy (80 x 25 terminal, Spanish screens).\n"
         "It works in the data folder, which must hold the data files QUEST-es.Txt,\n"
         "INDEX-es.Txt and Passage7.Dta (and MMH.Vrm for the analysis); it keeps the dossiers\n"
         "there in Dossiers.Vrm.\n"
         "\n"
         "  --dir DIR, -C DIR  the data folder (default: $VERMOL_DIR, else the current folder)\n"
         "  DIR                a parameter that names an existing folder is the data folder too\n"
         "  --help             print this text and exit\n"
         "  --version          print the version and exit\n"
         "  WORD               any other parameter (mono, say) selects the monochrome look\n"
         "\n"
         "Keys: F1 opens the consultation, Alt-X ends the program, Esc closes a message.\n"
         "Exit status: 0 after Alt-X; 2 when the program cannot work (data files missing, a\n"
         "malformed questionnaire, too little memory) or for an unknown option; 1 when the\n"
         "terminal cannot be used; the I/O status (100 and up) after an I/O error on a data file.\n"
         "\n"
         "To make a data folder from the sample data and start there:\n"
         "  vermol-tool init ~/consultas && vermol ~/consultas\n"
         "The sample data demonstrate the program; they are not clinical knowledge.\n"
         "See vermol(1).\n";
}

std::string VersionLine() { return "vermol " + std::string(kVersionText) + "\n"; }

}  // namespace vermol
