#pragma once
// What every screen test of the whole program holds: a fake clock, a headless terminal on it, a
// data directory and the file system over it, plenty of memory, the loaders, and the application
// they start. Each harness names its date, its directory, its loaders and its terminal, and keeps
// its own helpers; tests change what they need before Start().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system/clock.h"
#include "platform/system/memory_info.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/headless_terminal.h"
#include "shell/main_application.h"

namespace vermol::testing {

// Whether some row of the last screen contains text.
inline bool ScreenShows(const HeadlessTerminal& terminal, std::string_view text) {
  for (const std::string& line : terminal.Lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// For loaders that touch no file: a directory that does not exist.
struct NoDataDirectory {
  std::string Path() const { return "/nonexistent-vermol-directory"; }
};

template <class Directory, class Screen = HeadlessTerminal>
struct AppHarness {
  AppHarness(const DateTime& now, DataLoaders startLoaders) : clock(now), loaders(std::move(startLoaders)) {}

  FakeClock clock;
  Screen terminal{&clock};
  Directory directory;
  PosixFileSystem files{directory.Path()};
  FixedMemoryInfo memory{64 * 1024};
  int parameterCount = 0;
  DataLoaders loaders;
  std::unique_ptr<MainApplication> app;

  MainApplication& Start() {
    app = std::make_unique<MainApplication>(
        ApplicationServices{terminal, clock, files, memory, parameterCount}, loaders);
    return *app;
  }
  Session& GetSession() { return app->GetSession(); }
  std::string Row(int y) const { return terminal.Line(y); }
  bool Shows(std::string_view text) const { return ScreenShows(terminal, text); }
  // Looks at the screen at this point of the script.
  void Then(std::function<void()> check) { terminal.Add(ScriptStep::Run(std::move(check))); }
};

}  // namespace vermol::testing
