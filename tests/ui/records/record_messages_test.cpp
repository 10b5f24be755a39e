// The record files' messages in the message box: every line in view, none under its button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/message_box.h"
#include "records/dossier_file.h"
#include "records/dossier_messages.h"
#include "shell_harness.h"

namespace vermol {
namespace {

using namespace dossier_text;
using testing::Harness;

struct Message {
  const char* label;
  // Lines are separated by a carriage return, and a line may open with the control character \x03.
  std::string text;
  std::uint16_t options;
};

void PrintTo(const Message& m, std::ostream* out) { *out << m.label; }

// Gives the lines as they can be looked for on the screen: without the leading \x03 and without
// trailing blanks. "\x03AB \rC" yields "AB" and "C". Empty lines are kept as empty strings, which
// any screen contains.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find('\r', from);
    std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!line.empty() && line[0] == '\x03') line.erase(0, 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) return lines;
    from = end + 1;
  }
}

class RecordMessage : public ::testing::TestWithParam<Message> {};

// The check is queued to run while the box is open, and Esc then closes it so that MessageBox
// returns. The rows are joined with newlines, so a line that was wrapped, cut off or covered by
// the button is not found.
TEST_P(RecordMessage, ShowsEveryLineAboveItsButton) {
  const Message& m = GetParam();
  Harness h;
  h.Start();
  h.terminal.Add(ScriptStep::Run([&] {
    std::string screen;
    for (const std::string& row : h.terminal.Lines()) screen += row + "\n";
    for (const std::string& line : LinesOf(m.text)) EXPECT_NE(screen.find(line), std::string::npos) << line;
  }));
  h.terminal.Key(key::kEsc);
  MessageBox(*h.app, m.text, {}, m.options);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// One failure, a write on a full disk, serves both "not stored" messages.
const SaveFailure kFull{SaveFailure::kWrite, dos::kDiskFull};

// Each text is paired with the options it is shown with, since these belong to the box whose room
// is being checked.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordMessage,
    ::testing::Values(Message{"FileProtected", Warning(kFileProtected), kWarningOptions},
                      Message{"CopiesUnreadable", Warning(kMissingUnreadable), kWarningOptions},
                      Message{"Linked", Warning(kFileIsLink), kWarningOptions},
                      Message{"Recovered", Recovered(true, kDossierBackupName), kWarningOptions},
                      Message{"CaseNotStored", NotSaved(kCaseNotStored, kFull, kCaseStaysPending), kWarningOptions},
                      Message{"DeletionNotStored", NotSaved(kDeletionNotStored, kFull), kWarningOptions},
                      Message{"Internal", std::string(kInternalError), kErrorOptions},
                      Message{"Foreign", std::string(kForeignFile), kErrorOptions}),
    [](const ::testing::TestParamInfo<Message>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vermol
