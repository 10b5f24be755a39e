// A screen needs nothing but what it shows and changes, and a host: the index window made over a
// questionnaire and a walk state, run by a small host of the test's own on a headless terminal,
// with no application and no session.
#include <gtest/gtest.h>

#include <string>

#include "fixture_questionnaire.h"
#include "message_sink_doubles.h"
#include "platform/system/memory_file_system.h"
#include "platform/terminal/headless_terminal.h"
#include "platform/views/program.h"
#include "questionnaire/screens/index_window.h"
#include "screen_kit/commands.h"
#include "screen_kit/desktop.h"
#include "screen_kit/screen_host.h"

namespace vermol {
namespace {

// A plain program with a desktop; it keeps the help context and counts the beeps.
class SmallHost : public ScreenHost {
 public:
  explicit SmallHost(Terminal& terminal) : program_(terminal), desktop_(Rect(0, 1, 80, 24)) {
    program_.Insert(&desktop_);
  }

  Group& DesktopGroup() override { return desktop_; }
  CommandId RunModal(View& view) override { return program_.ExecView(&view); }
  void PutEvent(const Event& event) override { program_.PutEvent(event); }
  HelpContextId HelpContext() const override { return context_; }
  void SetHelpContext(HelpContextId context) override { context_ = context; }
  void ShowHelpContext(HelpContextId context) override { context_ = context; }
  void AnnounceHelpContext(HelpContextId context) override { context_ = context; }
  void RefreshHeader(HelpContextId) override {}
  HeaderTexts HeaderLineTexts() const override { return {}; }
  void Beep() override { ++beeps; }

  int beeps = 0;

 private:
  Program program_;
  Desktop desktop_;
  HelpContextId context_{};
};

constexpr int kListColumn = 23;  // the window runs over the whole screen, its list one cell in
constexpr int kListWidth = 30;

TEST(IndexWindowAlone, RunsOverItsDataWithASmallHost) {
  MemoryFileSystem files;
  files.Put("QUEST-es.Txt", testing::FixtureQuestionnaire());
  files.Put("INDEX-es.Txt", testing::FixtureIndex());
  Questionnaire quest;
  ProfileState profile;
  test::RecordingSink messages;
  const LoadResult loaded =
      LoadQuestionnaire(quest, profile, files, messages, [](std::string_view name) { ADD_FAILURE() << name; });
  for (const test::ShownMessage& shown : messages.shown) ADD_FAILURE() << shown.text;
  ASSERT_EQ(loaded, LoadResult::kLoaded);
  WalkState walk;
  walk.indexTop = walk.indexCurrent = static_cast<std::int16_t>(quest.IndexLetterStart('B'));
  HeadlessTerminal terminal;
  SmallHost host(terminal);
  FakeClock clock;
  IndexWindow window(host, quest, walk, clock);

  const auto row = [&](int y) { return terminal.Line(y).substr(kListColumn, kListWidth); };
  const auto highlighted = [&](int y) { return terminal.Attribute(kListColumn, y) != terminal.Attribute(kListColumn, 2); };
  terminal.Add(ScriptStep::Run([&] {
    EXPECT_NE(terminal.Line(0).find("Indice alfab\x82tico"), std::string::npos) << terminal.Line(0);
    EXPECT_EQ(row(1), testing::IndexEntry("Ba entrada", 22));
    EXPECT_EQ(row(2), testing::Padded(" continuacion", kListWidth));
    EXPECT_TRUE(highlighted(1));
  }));
  terminal.Keys("c");
  terminal.Add(ScriptStep::Run([&] {
    EXPECT_EQ(row(1), testing::IndexEntry("Ca entrada", 37));
    EXPECT_TRUE(highlighted(1));
  }));
  terminal.Keys("1");  // no letter: the host beeps
  terminal.Add(ScriptStep::Run([&] {
    EXPECT_EQ(host.beeps, 1);
    host.PutEvent(Event::Command(cmd::kCancel));
  }));
  terminal.Add(ScriptStep::Timeout());
  EXPECT_EQ(host.RunModal(window), cmd::kCancel);
  EXPECT_EQ(walk.indexCurrent, quest.IndexLetterStart('C'));
  EXPECT_EQ(walk.indexTop, walk.indexCurrent);
  EXPECT_EQ(terminal.StepsLeft(), 0u);
}

// Typed letters are plain: the entries' accents and capitals do not stand in their way.
TEST(IndexLineBeginningWith, TakesAccentsAndCapitalsOff) {
  MemoryFileSystem files;
  files.Put("QUEST-es.Txt", testing::FixtureQuestionnaire());
  std::string index;
  for (const char* text : {"Desabrigarse", "Des\xA0" "nimo", "Desarrollo", "\xA5" "ame", "O\xA1" "do"})
    index += testing::IndexEntry(text, 1) + "\r\n";
  files.Put("INDEX-es.Txt", index);
  Questionnaire quest;
  ProfileState profile;
  test::RecordingSink messages;
  ASSERT_EQ(LoadQuestionnaire(quest, profile, files, messages, [](std::string_view) {}), LoadResult::kLoaded);
  const struct {
    const char* typed;
    int line;
  } cases[] = {{"des", 1}, {"DESAN", 2}, {"desar", 3}, {"nam", 4}, {"\xA4" "a", 4}, {"OID", 5}, {"desz", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(IndexLineBeginningWith(quest, c.typed), c.line) << c.typed;
}

}  // namespace
}  // namespace vermol
