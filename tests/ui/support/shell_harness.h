#pragma once
// The application on a headless terminal with a fake clock, quiet loaders and plenty of memory;
// tests change what they need before Start().
#include <string>

#include "app_harness.h"
#include "platform/system/clock.h"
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

// The stub loaders touch no file, so there is no data directory.
struct Harness : AppHarness<NoDataDirectory> {
  Harness() : AppHarness(Monday5January2004(9, 7, 1), QuietLoaders()) {}

  // Row y without its trailing blanks.
  std::string Trimmed(int y) const {
    std::string s = terminal.Line(y);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

}  // namespace vermol::testing
