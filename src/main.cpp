// The main sequence: build the application on the real terminal, run it, and leave the terminal
// as it was found whatever happens.
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/cp850.h"
#include "platform/fatal_io_error.h"
#include "platform/memory_info.h"
#include "platform/posix_file_system.h"
#include "platform/terminal/ncurses_terminal.h"
#include "shell/main_application.h"

int main(int argc, char** argv) {
  using namespace vermol;
  std::unique_ptr<NcursesTerminal> terminal;
  try {
    terminal = std::make_unique<NcursesTerminal>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vermol: %s\n", e.what());
    return 1;
  }
  SystemClock clock;
  PosixFileSystem files(".");
  SystemMemoryInfo memory;
  int exitCode = 0;
  try {
    MainApplication application(
        ApplicationServices{*terminal, clock, files, memory, CountParameters(argc, argv)}, StandardDataLoaders());
    application.Run();
    // Nothing is left to write unless a save failed (a full disk): the pending case gets one more
    // chance rather than being lost.
    if (application.GetSession().saveCurrentPatient) application.GetSession().saveCurrentPatient();
  } catch (const TerminationRequested&) {
    // The patient was saved before the exception left the event loop.
  } catch (const FatalIoError& e) {
    terminal->Restore();
    std::fprintf(stderr, "vermol: error de E/S %u en %s\n", static_cast<unsigned>(e.Status()),
                 Cp850ToUtf8(e.FileName()).c_str());
    exitCode = e.Status() > 0 && e.Status() < 256 ? e.Status() : 1;
  } catch (const std::exception& e) {
    terminal->Restore();
    std::fprintf(stderr, "vermol: %s\n", e.what());
    exitCode = 1;
  }
  terminal->Restore();
  return exitCode;
}
