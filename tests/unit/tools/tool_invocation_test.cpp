// vermol-tool's command-line conventions, run as a user runs it: help and version on standard
// output with exit code 0, both forms of options, and refusals on standard error with exit code 2
// that name the argument and never pass a control sequence to the terminal.
#include <gtest/gtest.h>

#include <string>

#include "../records/record_file_fixtures.h"
#include "run_tool.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::TempDirectory;
using test::ToolRun;

// One run of the tool and what it must give. The expected texts are fragments, so wording around
// them can change without breaking a case, but an empty one demands complete silence on that
// stream.
struct InvocationCase {
  const char* what;
  std::string arguments;  // for the shell; {dir} is a folder holding two dossiers
  int exitCode;
  std::string out;  // a part of standard output; empty: nothing at all
  std::string err;  // a part of standard error; empty: nothing at all
};

// Names the case in googletest's output by its description; it has to stay in the namespace of
// InvocationCase to be found.
void PrintTo(const InvocationCase& c, std::ostream* out) { *out << c.what; }

// Puts the folder's path in place of each {dir}, where 5 is the length of that mark. The search
// starts again from the beginning each time, so dir must not contain the mark itself or the loop
// would not end.
std::string Expanded(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

class Invocation : public ::testing::TestWithParam<InvocationCase> {};

TEST_P(Invocation, GivesItsExitCodeAndOutputs) {
  const InvocationCase& c = GetParam();
  // Each case has a folder of its own, so an import in one cannot change what another lists. The
  // files out and err are written into it too, beside Dossiers.Vrm.
  TempDirectory dir;
  dir.Put("Dossiers.Vrm", test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
  const ToolRun run = test::RunToolToFiles(Expanded(c.arguments, dir.Path()), dir / "out", dir / "err");
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  // Emptiness needs a comparison of its own: a search for an empty string succeeds at position 0
  // of any text and would prove nothing.
  if (c.out.empty()) EXPECT_EQ(run.out, "");
  else EXPECT_NE(run.out.find(Expanded(c.out, dir.Path())), std::string::npos) << run.out;
  if (c.err.empty()) EXPECT_EQ(run.err, "");
  else EXPECT_NE(run.err.find(Expanded(c.err, dir.Path())), std::string::npos) << run.err;
  // The expected text is just a part of the message, so a raw escape or bell character elsewhere
  // in it would go unnoticed without this pass over the whole.
  for (const char ch : run.err) EXPECT_FALSE(ch == '\033' || ch == '\007') << "a control character reached the terminal";
}

// Stops right after BRUNO's name, so the second dossier's date is left open while the order and
// columns of the first line are fixed.
const std::string kDossierList = "  1  ALBA                  2004-03-05 00:00:02\n  2  BRUNO ";

// Help has to be answered before required options are checked: report --help succeeds although
// report by itself is refused without a profile or a dossier. Nothing may appear on standard
// error.
INSTANTIATE_TEST_SUITE_P(
    Help, Invocation,
    ::testing::Values(
        InvocationCase{"--help lists the commands", "--help", 0, "Usage: vermol-tool [OPTIONS] COMMAND", ""},
        InvocationCase{"-h too", "-h", 0, "  init  ", ""},
        InvocationCase{"the help names the sample data for what they are", "--help", 0, "not clinical knowledge", ""},
        InvocationCase{"--version", "--version", 0, "vermol-tool 2.7 (10.2004)", ""},
        InvocationCase{"a command's help", "dossiers import --help", 0, "Usage: vermol-tool dossiers import [OPTIONS] FILE", ""},
        InvocationCase{"a command's options in its help", "analyse --help", 0, "--profile TEXT", ""},
        InvocationCase{"a group's help", "mmh --help", 0, "build", ""},
        InvocationCase{"help without the required options", "report --help", 0, "--name NAME", ""}));

// The first two cases expect the same list, so both ways of writing an option must mean the same.
// After a bare --, the word --x is taken as a file name: the import fails because no such file can
// be opened, not because the option is unknown.
INSTANTIATE_TEST_SUITE_P(
    Options, Invocation,
    ::testing::Values(
        InvocationCase{"--dir DIR", "dossiers list --dir '{dir}'", 0, kDossierList, ""},
        InvocationCase{"--dir=DIR", "dossiers list --dir='{dir}'", 0, kDossierList, ""},
        InvocationCase{"--format=csv", "dossiers export --format=csv --dir '{dir}'", 0, "name,date,s1,", ""},
        InvocationCase{"-- before an argument that looks like an option", "dossiers import --dir '{dir}' -- --x", 2, "",
                       "\"--x\" cannot be read: No such file or directory"}));

// Each refusal leaves standard output empty, so a pipe receives nothing. A profile of 278 dashes
// is valid with no question answered; it is used where another argument is to be at fault, such as
// the missing --remedy. The name in code page 850's case is a valid three-byte UTF-8 character and
// is shown as it is, while control sequences appear as escapes. The value of 100000 letters is
// shown cut, with its length.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Invocation,
    ::testing::Values(
        InvocationCase{"no command", "", 2, "", "vermol-tool: a command is needed (vermol-tool --help shows the usage)"},
        InvocationCase{"an unknown command", "nope", 2, "", "\"nope\" is not a command of vermol-tool"},
        InvocationCase{"an unknown second word", "dossiers nope", 2, "", "\"nope\" is not a command of vermol-tool dossiers"},
        InvocationCase{"a group alone", "mmh", 2, "", "a command is needed (vermol-tool mmh --help"},
        InvocationCase{"an unknown option", "dossiers list --bogus", 2, "", "--bogus"},
        InvocationCase{"an unknown option before the command", "--bogus", 2, "", "\"--bogus\" is not an option of vermol-tool"},
        InvocationCase{"an argument too many", "dossiers list extra --dir '{dir}'", 2, "", "extra"},
        InvocationCase{"a folder that does not exist", "dossiers list --dir /nonexistent", 2, "",
                       "--dir: no folder named \"/nonexistent\""},
        InvocationCase{"--dir given twice", "dossiers list --dir '{dir}' --dir /tmp", 2, "", "--dir"},
        InvocationCase{"an option without its value", "dossiers list --dir", 2, "", "--dir"},
        InvocationCase{"a format that does not exist", "dossiers export --format=xml", 2, "",
                       "--format: \"xml\" is not one of json|csv (vermol-tool dossiers export --help shows the usage)"},
        InvocationCase{"a profile missing", "analyse --dir '{dir}'", 2, "", "--profile or --dossier is required"},
        InvocationCase{"a required option missing", "explain --dir '{dir}' --profile " + std::string(278, '-'), 2, "", "--remedy is required"},
        InvocationCase{"a short profile", "analyse --dir '{dir}' --profile 123", 2, "",
                       "--profile: needs 278 characters, each '-' (unanswered) or a grade '0' to '9' (3 given)"},
        InvocationCase{"seeds that are no number", "evaluate --dir '{dir}' --seeds ten", 2, "",
                       "--seeds: \"ten\" is not a whole number from 0 to "},
        InvocationCase{"a name without a code page 850 form", "report --dir '{dir}' --profile " + std::string(278, '-') + " --name '\xE2\x98\x83'", 2, "",
                       "--name: \"\xE2\x98\x83\" has a character without a code page 850 form"},
        InvocationCase{"a matrix power that is no number", "passage build --mmh m -o p --mass-power nan", 2, "",
                       "--mass-power: \"nan\" is not a finite number"},
        InvocationCase{"a missing required argument", "init", 2, "", "DIR is required"},
        InvocationCase{"a command word with control sequences", "'\033]0;X\007\033[2J'", 2, "",
                       "\"\\x1b]0;X\\x07\\x1b[2J\" is not a command"},
        InvocationCase{"an option value with control sequences", "dossiers list --dir '\033[2J'", 2, "",
                       "no folder named \"\\x1b[2J\""},
        InvocationCase{"a huge value", "dossiers list --dir " + std::string(100000, 'D'), 2, "", "(100000 bytes)"}));

// These arguments are well formed and fail at the files. /dev/zero never reaches an end, so the
// import has to stop at its limit while reading. The test folder holds dossiers but no other data;
// analyse names Passage7.Dta because the factor matrix is the first thing it loads there.
INSTANTIATE_TEST_SUITE_P(
    Files, Invocation,
    ::testing::Values(
        InvocationCase{"import of a folder", "dossiers import --dir '{dir}' '{dir}'", 2, "", "\"{dir}\" is a folder, not a file"},
        InvocationCase{"import of a file that does not exist", "dossiers import --dir '{dir}' '{dir}/none.json'", 2, "",
                       "\"{dir}/none.json\" cannot be read: No such file or directory"},
        InvocationCase{"import of a device without end", "dossiers import --dir '{dir}' /dev/zero", 2, "",
                       "\"/dev/zero\" is longer than 64 MiB"},
        InvocationCase{"a folder without dossiers", "dossiers list --dir /", 2, "", "\"/\": there is no Dossiers.Vrm"},
        InvocationCase{"a folder without a materia medica", "mmh list --dir '{dir}'", 2, "", "\"{dir}\": there is no MMH.Vrm"},
        InvocationCase{"analyse in a folder without data", "analyse --dir '{dir}' --profile " + std::string(278, '-'), 2, "",
                       "\"{dir}\": missing Passage7.Dta"}));

}  // namespace
}  // namespace vermol
