#pragma once
// The application on a headless terminal with a fake clock, quiet loaders and plenty of memory;
// tests change what they need before Start().
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/clock.h"
#include "platform/system/memory_info.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/headless_terminal.h"
#include "shell/main_application.h"

namespace vermol::testing {

inline DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.dayOfWeek = DayOfWeek(year, month, day);
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

inline DateTime Monday5January2004(int hour, int minute, int second) { return At(2004, 1, 5, hour, minute, second); }

// Whether some row of the last screen contains text.
inline bool ScreenShows(const HeadlessTerminal& terminal, std::string_view text) {
  for (const std::string& line : terminal.Lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Loaders that touch no file: a start-up with all data present and no pending patient.
inline DataLoaders QuietLoaders() {
  DataLoaders loaders;
  loaders.questionnaire = [](Session&, MessageSink&, const ReportMissing&) { return true; };
  loaders.passageMatrix = [](Session&, const ReportMissing&) {};
  loaders.dossierFile = [](Session&, MessageSink&) {};
  loaders.materiaMedicaFile = [](Session&, MessageSink&) {};
  loaders.pendingPatient = [](Session&) { return false; };
  loaders.remedyCoordinates = [](Session&, MessageSink&) {};
  return loaders;
}

struct Harness {
  FakeClock clock{Monday5January2004(9, 7, 1)};
  HeadlessTerminal terminal{&clock};
  PosixFileSystem files{"/nonexistent-vermol-directory"};  // the stub loaders touch no file
  FixedMemoryInfo memory{64 * 1024};
  int parameterCount = 0;
  DataLoaders loaders = QuietLoaders();
  std::unique_ptr<MainApplication> app;

  MainApplication& Start() {
    app = std::make_unique<MainApplication>(
        ApplicationServices{terminal, clock, files, memory, parameterCount}, loaders);
    return *app;
  }
  std::string Row(int y) const { return terminal.Line(y); }
  // Row y without its trailing blanks.
  std::string Trimmed(int y) const {
    std::string s = terminal.Line(y);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

}  // namespace vermol::testing
