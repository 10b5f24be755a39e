#pragma once
// Runs vermol-tool with its standard error on a pseudo-terminal, as when a developer runs it by
// hand, keeping what it showed there; standard output goes to a file.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "run_tool.h"

namespace vermol::knowledge::testing {

struct TerminalRun {
  int exitCode = -1;
  std::string out;
  std::string terminal;  // all that reached standard error
};

// commandLine: all that follows the tool's name, quoted where needed.
inline TerminalRun RunOnTerminal(const std::string& commandLine, const std::string& outFile) {
  TerminalRun run;
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return run;
  const std::string command = "'" + std::string(VERMOL_TOOL) + "' " + commandLine + " >'" + outFile + "'";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(master);
    ::dup2(slave, STDERR_FILENO);
    ::close(slave);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(slave);
  // Read until the last writer closes its end; a bound keeps a hung tool from hanging the test.
  char buffer[4096];
  for (pollfd wait{master, POLLIN, 0}; ::poll(&wait, 1, 120000) > 0;) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    run.terminal.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = test::FileText(outFile);
  return run;
}

}  // namespace vermol::knowledge::testing
