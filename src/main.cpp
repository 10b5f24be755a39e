// The main sequence: answer --help and --version, or build the application on the real terminal,
// run it, and leave the terminal as it was found whatever happens.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/system/fatal_io_error.h"
#include "platform/system/memory_info.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "platform/terminal/ncurses_terminal.h"
#include "shell/command_line.h"
#include "shell/main_application.h"

namespace {

// The exit status of a run that could not work: data files missing, a malformed questionnaire,
// too little memory.
constexpr int kExitCannotWork = 2;
// The run ended with dossier changes the disk did not take (standard error says which and why).
constexpr int kExitChangesLost = 3;

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vermol;
  const CommandLineChoice choice = ReadCommandLine(argc, argv, std::getenv("VERMOL_DIR"), [](const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
  });
  switch (choice.request) {
    case CommandLineRequest::kHelp:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case CommandLineRequest::kVersion:
      std::fputs(VersionLine().c_str(), stdout);
      return 0;
    case CommandLineRequest::kUsageError:
      std::fprintf(stderr, "vermol: %s\n\n%s", choice.problem.c_str(), HelpText().c_str());
      return kExitCannotWork;
    case CommandLineRequest::kRun:
      break;
  }
  // Everything the program reads and writes (the data files, the lock, a printer file) is named
  // relative to the data folder, so the program simply works there.
  if (!choice.folder.empty() && ::chdir(choice.folder.c_str()) != 0) {
    std::fprintf(stderr, "vermol: %s: %s\n", Shown(choice.folder).c_str(), std::strerror(errno));
    return kExitCannotWork;
  }
  // A printer whose reader went away must fail as a printer (EPIPE), not end the program unsaved
  // with the terminal left raw.
  std::signal(SIGPIPE, SIG_IGN);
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
  std::string note;  // for standard error, once the terminal is given back
  try {
    MainApplication application(
        ApplicationServices{*terminal, clock, files, memory, choice.monochromeWords}, StandardDataLoaders());
    int endingSignal = 0;
    bool terminated = false;
    try {
      application.Run();
    } catch (const TerminationRequested& e) {
      terminated = true;  // the patient was saved before the exception left the event loop
      endingSignal = e.Signal();
    }
    // Nothing is left to write unless a save failed (a full disk): the pending case gets one more
    // chance rather than being lost.
    if (!terminated && application.GetSession().saveCurrentPatient) application.GetSession().saveCurrentPatient();
    if (application.StartAction() == StartupAction::kQuit) {
      exitCode = kExitCannotWork;
      note = MissingFilesNote(application.MissingDataFiles(), CurrentFolder());
    }
    // A failed last save is never a quiet end; otherwise the status says which signal ended the
    // run, as a shell reports it.
    const std::string lost = UnsavedChangesNote(application.GetSession().dossiers) +
                             UnrecordedVisitsNote(application.GetSession().history);
    if (!lost.empty()) {
      exitCode = kExitChangesLost;
      note += Cp850ToUtf8(lost);
    } else if (terminated && endingSignal > 0) {
      exitCode = 128 + endingSignal;
    }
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
  std::fputs(note.c_str(), stderr);
  return exitCode;
}
