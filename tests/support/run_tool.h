#pragma once
// Runs vermol-tool as a user does, through the shell, keeping its exit code and what it wrote.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vermol::test {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;  // only when it was kept apart from the output
};

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// commandLine: all that follows the tool's name, quoted where needed; its own redirections decide
// where standard error goes.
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

// Standard output and error kept apart, through the two files named; `tool` another copy of the
// tool than the built one.
inline ToolRun RunToolToFiles(const std::string& commandLine, const std::string& outFile, const std::string& errFile,
                              const std::string& tool = VERMOL_TOOL) {
  const std::string command = "'" + tool + "' " + commandLine + " >'" + outFile + "' 2>'" + errFile + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(outFile), FileText(errFile)};
}

}  // namespace vermol::test
