#pragma once
// Runs vermol-tool as a user does, through the shell, keeping its exit code and its standard
// output; the command line's own redirections decide where standard error goes.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vermol::test {

struct ToolRun {
  int exitCode = -1;
  std::string out;
};

// commandLine: all that follows the tool's name, quoted where needed.
inline ToolRun RunToolCommand(const std::string& commandLine) {
  ToolRun run;
  const std::string command = std::string(VERMOL_TOOL) + " " + commandLine;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace vermol::test
