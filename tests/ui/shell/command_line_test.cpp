// The program's command line: where the data folder comes from, which words select the monochrome
// look, and what is refused before the terminal is touched.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vermol {
namespace {

// One row of the table: what goes in (words and environment) and what ReadCommandLine must answer.
// A refused request expects an empty folder and 0 monochrome words, even if a good folder stood on
// the line.
struct CommandLineCase {
  const char* what;
  std::vector<std::string> words;  // after the program's name
  const char* environment;         // VERMOL_DIR, or null
  CommandLineRequest request;
  std::string folder;
  // Counts blank-separated words, not arguments: the single argument " a  b " counts 2. A word
  // taken as the folder is left out of the count, so {"mono", "consultas"} gives 1.
  int monochromeWords;
  std::string problem;  // a part of the refusal
};

// gtest finds this by argument-dependent lookup and prints the label when a case fails, so it has
// to stay in the namespace of CommandLineCase.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.what; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ChoosesFolderAndLook) {
  const CommandLineCase& c = GetParam();
  // Holds pointers into the strings of the parameter, which outlive the call. No null pointer
  // closes the array, so the count passed along is its only end.
  std::vector<const char*> argv{"vermol"};
  for (const std::string& word : c.words) argv.push_back(word.c_str());
  // Stands in for the disk: the callback below answers from this set. "mono2" is a folder here and
  // "mono" is not, which lets the same kind of word be tried in both roles.
  const std::set<std::string> folders{"/home/ana/consultas", "consultas", "mono2", "/srv/otra"};
  const CommandLineChoice choice =
      ReadCommandLine(static_cast<int>(argv.size()), argv.data(), c.environment,
                      [&](const std::string& path) { return folders.contains(path); });
  EXPECT_EQ(choice.request, c.request);
  EXPECT_EQ(choice.folder, c.folder);
  EXPECT_EQ(choice.monochromeWords, c.monochromeWords);
  // An empty text is found in any string, so a search alone would accept an unexpected refusal.
  // Rows without a problem therefore demand an exactly empty one.
  if (c.problem.empty()) EXPECT_EQ(choice.problem, "");
  else EXPECT_NE(choice.problem.find(c.problem), std::string::npos) << choice.problem;
}

using R = CommandLineRequest;
// The rows fix the precedence: the option, then a parameter naming a folder, then VERMOL_DIR. With
// {"--dir", "/srv/otra", "consultas"} the option has settled the folder, so "consultas" falls back
// to being a word and counts 1. A parameter that names no folder is just a word, but an option or
// a non-empty VERMOL_DIR that names none is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"nothing: the current folder, colour", {}, nullptr, R::kRun, "", 0, ""},
        CommandLineCase{"mono still selects monochrome", {"mono"}, nullptr, R::kRun, "", 1, ""},
        CommandLineCase{"a word with blanks counts its words", {" a  b "}, nullptr, R::kRun, "", 2, ""},
        CommandLineCase{"a folder as the only parameter", {"/home/ana/consultas"}, nullptr, R::kRun,
                        "/home/ana/consultas", 0, ""},
        CommandLineCase{"a relative folder", {"consultas"}, nullptr, R::kRun, "consultas", 0, ""},
        CommandLineCase{"a folder and mono", {"mono", "consultas"}, nullptr, R::kRun, "consultas", 1, ""},
        CommandLineCase{"a word that names no folder stays a word", {"nowhere"}, nullptr, R::kRun, "", 1, ""},
        CommandLineCase{"--dir DIR", {"--dir", "/srv/otra"}, nullptr, R::kRun, "/srv/otra", 0, ""},
        CommandLineCase{"--dir=DIR", {"--dir=/srv/otra", "mono"}, nullptr, R::kRun, "/srv/otra", 1, ""},
        CommandLineCase{"-C DIR", {"-C", "consultas"}, nullptr, R::kRun, "consultas", 0, ""},
        CommandLineCase{"--dir wins; a second folder is a word", {"--dir", "/srv/otra", "consultas"}, nullptr,
                        R::kRun, "/srv/otra", 1, ""},
        CommandLineCase{"VERMOL_DIR when nothing names a folder", {"mono"}, "/srv/otra", R::kRun, "/srv/otra", 1,
                        ""},
        CommandLineCase{"an empty VERMOL_DIR is unset", {}, "", R::kRun, "", 0, ""},
        CommandLineCase{"a parameter wins over VERMOL_DIR", {"consultas"}, "/srv/otra", R::kRun, "consultas", 0,
                        ""},
        CommandLineCase{"--dir wins over VERMOL_DIR", {"-C", "mono2"}, "/srv/otra", R::kRun, "mono2", 0, ""},
        CommandLineCase{"after -- an option is a word", {"--", "--dir"}, nullptr, R::kRun, "", 1, ""},
        CommandLineCase{"--help wins", {"--bogus", "--help"}, nullptr, R::kHelp, "", 0, ""},
        CommandLineCase{"--version", {"consultas", "--version"}, nullptr, R::kVersion, "", 0, ""},
        CommandLineCase{"an unknown option", {"--bogus"}, nullptr, R::kUsageError, "", 0,
                        "\"--bogus\" is not an option of vermol"},
        CommandLineCase{"--dir without its folder", {"--dir"}, nullptr, R::kUsageError, "", 0,
                        "--dir needs a folder"},
        CommandLineCase{"--dir naming no folder", {"--dir", "nowhere"}, nullptr, R::kUsageError, "", 0,
                        "--dir: no folder named \"nowhere\""},
        CommandLineCase{"--dir= empty", {"--dir="}, nullptr, R::kUsageError, "", 0, "no folder named \"\""},
        CommandLineCase{"the folder twice", {"-C", "consultas", "--dir", "/srv/otra"}, nullptr, R::kUsageError,
                        "", 0, "given twice"},
        CommandLineCase{"VERMOL_DIR naming no folder", {}, "/nowhere", R::kUsageError, "", 0,
                        "VERMOL_DIR: no folder named \"/nowhere\""},
        CommandLineCase{"a control sequence never reaches the terminal", {"--\033[2J"}, nullptr,
                        R::kUsageError, "", 0, "\"--\\x1b[2J\" is not an option"}));

}  // namespace
}  // namespace vermol
