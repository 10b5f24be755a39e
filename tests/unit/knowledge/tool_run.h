#pragma once
// Runs vermol-tool the way the build and a user do, capturing its exit code and both outputs.
#include <string>

#include "knowledge_test_files.h"
#include "run_tool.h"

namespace vermol::knowledge::testing {

using test::FileText;
using test::ToolRun;

// arguments: already quoted where needed.
inline ToolRun RunTool(const ScratchDirectory& dir, const std::string& arguments) {
  return test::RunToolToFiles(arguments, dir.Path("tool.out"), dir.Path("tool.err"));
}

}  // namespace vermol::knowledge::testing
