// The status line of every help context 0..65535 against a recording of it (runs of contexts with
// the same answer): the row's items with their keys and commands, the hint, and the drawn last row
// with its colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "shell_harness.h"

namespace vermol {
namespace {

using testing::Harness;

constexpr int kContexts = 65536;
const std::string kRecording = std::string(VERMOL_FIXTURES_DIR) + "/shell/status_line_contexts.txt";

// Printable ASCII as it is, every other byte (and the separators) as \xHH.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || c == '\\' || c == '\t' || c == '"') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// One context's answer on one line: items, hint, drawn row, its attributes as runs.
std::string Answer(Harness& h, MainApplication& app, HelpContextId context) {
  app.SetHelpContext(context);
  app.Idle();
  app.Repaint();
  const ContextStatusLine& line = *app.GetContextStatusLine();
  std::string answer = "items";
  if (const StatusRow* row = line.CurrentRow()) {
    for (const StatusItem& item : row->items) {
      answer += " " + Hex(item.keyCode) + ":" + std::to_string(static_cast<int>(item.command)) + ":\"" + Escaped(item.text) + "\"";
    }
  }
  answer += "\thint \"" + Escaped(line.Hint(context)) + "\"\trow \"" + Escaped(h.Row(24)) + "\"\tcolours";
  int x = 0;
  while (x < 80) {
    const std::uint8_t attribute = h.terminal.Attribute(x, 24);
    int run = 1;
    while (x + run < 80 && h.terminal.Attribute(x + run, 24) == attribute) ++run;
    answer += " " + Hex(attribute) + "*" + std::to_string(run);
    x += run;
  }
  return answer;
}

// Lines "first last<TAB>answer", one per run of contexts with the same answer.
std::vector<std::string> ReadRecording() {
  std::vector<std::string> answers(kContexts);
  std::ifstream in(kRecording);
  std::string line;
  while (std::getline(in, line)) {
    unsigned first = 0, last = 0;
    int consumed = 0;
    if (std::sscanf(line.c_str(), "%u %u\t%n", &first, &last, &consumed) != 2 || consumed == 0) continue;
    for (unsigned c = first; c <= last && c < kContexts; ++c) answers[c] = line.substr(static_cast<std::size_t>(consumed));
  }
  return answers;
}

TEST(StatusLineContexts, EveryContextShowsWhatWasRecorded) {
  const std::vector<std::string> recorded = ReadRecording();
  Harness h;
  MainApplication& app = h.Start();
  int differences = 0;
  for (int context = 0; context < kContexts; ++context) {
    const std::string answer = Answer(h, app, static_cast<HelpContextId>(context));
    ASSERT_FALSE(recorded[static_cast<std::size_t>(context)].empty()) << "context " << context << " not recorded";
    if (answer != recorded[static_cast<std::size_t>(context)] && ++differences <= 10) {
      ADD_FAILURE() << "context " << context << "\n now: " << answer
                    << "\n was: " << recorded[static_cast<std::size_t>(context)];
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace vermol
