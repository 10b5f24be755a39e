// vermol-tool report on the sample data: the bytes printing would send, and its usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_tool.h"

namespace vermol {
namespace {

using test::ToolRun;

ToolRun RunTool(const std::string& arguments) { return test::RunToolCommand("report " + arguments + " 2>/dev/null"); }

std::string Profile(const std::vector<std::pair<int, char>>& grades) {
  std::string text(278, '-');
  for (const auto& [s, g] : grades) text[static_cast<std::size_t>(s - 1)] = g;
  return text;
}

TEST(ReportTool, PrintsTheFiftyEightLinesAndTheFormFeed) {
  const ToolRun run = RunTool(std::string("--dir ") + VERMOL_DATA_DIR + " --profile " + Profile({{1, '7'}, {10, '9'}}) +
                          " --name 'ana maria'");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\f');
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = run.out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(run.out.substr(start, end - start));
  }
  EXPECT_EQ(start, run.out.size() - 1) << "only the form feed follows the last line";
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1].rfind("    S.E.Vermol.   Perfil de : ANA MARIA........", 0), 0u) << lines[1];
  EXPECT_EQ(lines[3], "    -=-=-=- Resumen del caso -=-=-=-");
  EXPECT_EQ(lines[5], "    El paciente (donde el remedio) ha sido descrito como teniendo los   2 sintomas,");
  EXPECT_EQ(lines[13], "    ATENCION :");
  EXPECT_EQ(lines[19], "       Para obtener el mejor resultado, dele la descripcion");
  EXPECT_EQ(lines[26], "    -=-=- Remedios probables -=-=-");
  EXPECT_EQ(lines[57], "        Ha reaccionado al remedio : Si [ ], No [ ]");
}

TEST(ReportTool, RejectsWhatItCannotUse) {
  const std::string dir = std::string("--dir ") + VERMOL_DATA_DIR;
  for (const std::string& arguments : {dir, dir + " --profile " + std::string(277, '-'),
                                       dir + " --profile " + std::string(277, '-') + "x",
                                       "--dir /nonexistent-vermol --profile " + std::string(278, '-'),
                                       dir + " --profile " + std::string(278, '-') + " --extra"}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments;
  }
}

}  // namespace
}  // namespace vermol
