// The standard window's own loop, the desktop's window commands and the about text under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "dialogs/message_box.h"
#include "screen_kit/standard_window.h"
#include "shell_harness.h"

namespace vermol {
namespace {

using testing::Harness;

// A screen that ends on Esc and on F1, as the consultation windows do.
class EndingWindow : public StandardWindow {
 public:
  using StandardWindow::StandardWindow;
  void HandleEvent(Event& event) override {
    StandardWindow::HandleEvent(event);
    if (event.kind == kEvCommand && (event.command == cmd::kCancel || event.command == cmd::kStart)) {
      EndModal(event.command);
      event.Clear();
    }
  }
};

struct EndCase {
  HelpContextId helpContext;
  std::vector<std::uint16_t> keys;
  CommandId result;
};

class StandardWindowTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(StandardWindowTest, RunsUntilACommandEndsIt) {
  Harness h;
  MainApplication& app = h.Start();
  app.SetHelpContext(GetParam().helpContext);
  for (std::uint16_t k : GetParam().keys) h.terminal.Key(k);
  EndingWindow window(Rect(0, 0, 80, 23), std::string(100, 'T'));
  EXPECT_EQ(window.Title().size(), 80u);
  EXPECT_FALSE(window.GetState(state::kShadow));
  EXPECT_EQ(ExecuteModal(window, *app.GetDesktop()), GetParam().result);
  EXPECT_EQ(window.EndCommand(), GetParam().result);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardWindowTest,
                         ::testing::Values(EndCase{hc::kSymptomPage, {key::kEsc}, cmd::kCancel},
                                           EndCase{hc::kSymptomPage, {key::kDown, 0x2C7A, key::kF1}, cmd::kStart},
                                           EndCase{hc::kRemedies, {key::kEnter, key::kEsc}, cmd::kCancel}));

TEST(Desktop, ClosedWindowUncoversTheAboutTextUnchanged) {
  Harness h;
  std::vector<std::string> before, during;
  h.terminal.Add(ScriptStep::Run([&] { during = h.terminal.Lines(); }));
  h.terminal.Key(key::kEsc);
  h.terminal.Add(ScriptStep::Run([&] { EXPECT_EQ(h.terminal.Lines(), before); }));
  h.terminal.Key(key::kAltX);
  MainApplication& app = h.Start();
  app.Repaint();
  before = h.terminal.Lines();
  app.SetHelpContext(hc::kLoading);
  MessageBox(app, "Mensaje", {}, 0x0801);
  app.SetHelpContext(hc::kMainScreen);
  EXPECT_NE(during, before);
  app.Run();
}

TEST(Desktop, WindowCommandsChangeTheCurrentWindow) {
  Harness h;
  MainApplication& app = h.Start();
  Desktop& desktop = *app.GetDesktop();
  StandardWindow first(Rect(0, 0, 40, 10), "Uno");
  StandardWindow second(Rect(10, 5, 50, 15), "Dos");
  desktop.Insert(&first);
  desktop.Insert(&second);
  ASSERT_EQ(desktop.Current(), &second);
  Event behind = Event::Command(cmd::kBehindWindow);
  desktop.HandleEvent(behind);
  EXPECT_EQ(behind.kind, kEvNothing);
  EXPECT_NE(desktop.Current(), &second);
  EXPECT_EQ(desktop.Subviews()[1], &second);  // just above the background
  Event next = Event::Command(cmd::kNextWindow);
  desktop.HandleEvent(next);
  EXPECT_EQ(next.kind, kEvNothing);
}

}  // namespace
}  // namespace vermol
