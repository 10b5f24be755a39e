#pragma once
// Runs vermol-tool the way the build and a user do, capturing its exit code and both outputs.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "knowledge_test_files.h"

namespace vermol::knowledge::testing {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// arguments: already quoted where needed.
inline ToolRun RunTool(const ScratchDirectory& dir, const std::string& arguments) {
  const std::string out = dir.Path("tool.out"), err = dir.Path("tool.err");
  const int status =
      std::system((std::string(VERMOL_TOOL) + " " + arguments + " >" + out + " 2>" + err).c_str());
  return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

}  // namespace vermol::knowledge::testing
