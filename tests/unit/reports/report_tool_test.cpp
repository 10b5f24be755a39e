// vermol-tool report on the sample data: the bytes printing would send, and its usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_tool.h"

namespace vermol {
namespace {

using test::ToolRun;

// Standard error is dropped, so run.out holds the report's bytes alone and must be empty when the
// call is refused.
ToolRun RunTool(const std::string& arguments) { return test::RunToolCommand("report " + arguments + " 2>/dev/null"); }

// Symptom s is written at index s - 1 of 278 characters, so {10, '9'} fills index 9; the grade is
// given as the character itself.
std::string Profile(const std::vector<std::pair<int, char>>& grades) {
  std::string text(278, '-');
  for (const auto& [s, g] : grades) text[static_cast<std::size_t>(s - 1)] = g;
  return text;
}

TEST(ReportTool, PrintsTheReportWithTheGridsFirstRowsAndTheFormFeed) {
  const ToolRun run = RunTool(std::string("--dir ") + VERMOL_DATA_DIR + " --profile " + Profile({{1, '7'}, {10, '9'}}) +
                          " --name 'ana maria'");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\f');
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass takes the text up to the next CR LF and steps over those two bytes. When none is
  // left, start points just behind the last one, where only the form feed may remain.
  for (std::size_t end; (end = run.out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(run.out.substr(start, end - start));
  }
  EXPECT_EQ(start, run.out.size() - 1) << "only the form feed follows the last line";
  // 58 lines, and the grid after the remedies: its title, an empty line, three head lines, the two
  // symptoms (symptom 1 and 10 graded, nothing denied), the rule, six lines of totals, an empty line.
  ASSERT_EQ(lines.size(), 58u + 2 + 3 + 2 + 1 + 6 + 1);
  EXPECT_EQ(lines[0], "");
  // Indexes count from 0, so this is the second printed line. The name was given in lower case and
  // must come out in capitals, filled up with dots.
  EXPECT_EQ(lines[1].rfind("    S.E.Vermol.   Perfil de : ANA MARIA........", 0), 0u) << lines[1];
  EXPECT_EQ(lines[3], "    -=-=-=- Resumen del caso -=-=-=-");
  EXPECT_EQ(lines[5], "    El paciente (donde el remedio) ha sido descrito como teniendo los   2 sintomas,");
  EXPECT_EQ(lines[13], "    ATENCION :");
  EXPECT_EQ(lines[19], "       Para obtener el mejor resultado, dele la descripcion");
  EXPECT_EQ(lines[26], "    -=-=- Remedios probables -=-=-");
  // The grid takes 15 lines, indexes 50 to 64, so what follows the remedies resumes at 65 and the
  // last of the 73 lines is index 72.
  EXPECT_EQ(lines[50], "    -=-=- Repertorizaci\xC3\xB3n -=-=-");
  EXPECT_EQ(lines[52].rfind("    Puesto en el an\xC3\xA1lisis        1    2", 0), 0u) << lines[52];
  EXPECT_EQ(lines[57].rfind("    ---", 0), 0u) << lines[57];
  EXPECT_EQ(lines[58].rfind("    Sintomas cubiertos           2    2", 0), 0u) << lines[58];
  EXPECT_EQ(lines[65], "    -=-=-=-=-=-=-=-=-=-=-=-=-=-=-");
  EXPECT_EQ(lines[72], "        Ha reaccionado al remedio : Si [ ], No [ ]");
}

// The profile of 277 dashes and an x has the right length, 278, and fails only for its last
// character; the one before it fails for its length.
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
