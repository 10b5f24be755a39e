// The analyse command of vermol-tool, run as a user runs it, on data sets made by the generator;
// its --json output is compared with the golden files in fixtures/analysis (VERMOL_UPDATE_GOLDEN=1
// rewrites them after a deliberate change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_files.h"
#include "run_tool.h"

namespace vermol {
namespace {

using test::AnalysisFiles;

using test::ToolRun;

// out: standard output and error.
ToolRun RunTool(const std::string& arguments) { return test::RunToolCommand("analyse " + arguments + " 2>&1"); }

std::string ProfileText(std::initializer_list<std::pair<int, int>> grades) {
  std::string text(kMaxSymptoms, '-');
  for (const auto& [symptom, grade] : grades) text[static_cast<std::size_t>(symptom - 1)] = static_cast<char>('0' + grade);
  return text;
}

std::string ProfileText(const SymptomProfile& profile) {
  std::string text;
  for (const std::int8_t grade : profile.grades) text += grade < 0 ? '-' : static_cast<char>('0' + grade);
  return text;
}

// A dozen patients: sparse and rich, rules at work, a remedy's own picture, the degenerate ones.
std::vector<std::string> Patients(const test::AnalysisFiles& files) {
  std::vector<std::string> patients = {
      ProfileText({{3, 5}}),
      ProfileText({{3, 5}, {20, 7}, {45, 2}}),
      ProfileText({{68, 4}, {141, 3}, {221, 2}, {246, 6}, {2, 1}}),
      ProfileText({{14, 9}}),
      ProfileText({{1, 0}, {2, 0}, {9, 0}}),
      std::string(kMaxSymptoms, '9'),
      std::string(kMaxSymptoms, '0').replace(99, 1, "8"),
  };
  test::SeededRandom random(77);
  for (const int answered : {10, 40, 40, 120}) patients.push_back(ProfileText(test::RandomProfile(random, answered)));
  const auto image = files.directory.Get("MMH.Vrm");
  RecordFileImage mmh;
  std::copy(image->begin(), image->end(), mmh.Data().begin());
  patients.push_back(ProfileText(mmh.Profile(200)));
  return patients;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(AnalyseTool, JsonOutputMatchesTheGoldenFiles) {
  const struct {
    const char* name;
    std::uint32_t matrixSeed, materiaMedicaSeed;
  } sets[] = {{"set_a", 21, 22}, {"set_b", 31, 32}};
  const bool update = std::getenv("VERMOL_UPDATE_GOLDEN") != nullptr;
  for (const auto& set : sets) {
    AnalysisFiles files(set.matrixSeed, set.materiaMedicaSeed);
    std::string output;
    for (const std::string& patient : Patients(files)) {
      const ToolRun run = RunTool("--dir " + files.directory.Path() + " --profile " + patient + " --json");
      ASSERT_EQ(run.exitCode, 0) << patient;
      output += "# profile " + patient + "\n" + run.out;
    }
    const std::string golden = std::string(VERMOL_FIXTURES_DIR) + "/analysis/" + set.name + ".txt";
    if (update) std::ofstream(golden, std::ios::binary) << output;
    EXPECT_EQ(output, ReadFile(golden)) << set.name;
  }
}

TEST(AnalyseTool, PrintsPageTwoAndBuildsTheCacheOnce) {
  AnalysisFiles files(21, 22);
  const std::string patient = ProfileText({{3, 5}, {20, 7}});
  const ToolRun first = RunTool("--dir " + files.directory.Path() + " --profile " + patient);
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_TRUE(files.directory.Has("RemedVp7.Dta"));
  std::istringstream lines(first.out);
  std::vector<std::string> page;
  for (std::string line; std::getline(lines, line);) page.push_back(line);
  ASSERT_EQ(page.size(), 22u);
  EXPECT_EQ(page[0], "    Remedio              Parecido      Incertidumbre");
  EXPECT_EQ(page[13], "----------------------------");
  EXPECT_EQ(page[20], "  Una bibliografia detallada està disponible en la resena del programa.");
  EXPECT_EQ(page[21], " ");
  const ToolRun second = RunTool("--dir " + files.directory.Path() + " --profile " + patient);
  EXPECT_EQ(second.out, first.out);
}

TEST(AnalyseTool, BadArgumentsAndDataFail) {
  AnalysisFiles good(21, 22), noMatrix, fewRemedies;
  noMatrix.PutMateriaMedica(1);
  fewRemedies.PutPassageMatrix(1);
  fewRemedies.PutMateriaMedica(1, 50);
  const std::string patient = ProfileText({{3, 5}});
  const struct {
    const char* what;
    std::string arguments;
  } cases[] = {
      {"no arguments", ""},
      {"no profile", "--dir " + good.directory.Path()},
      {"short profile", "--dir " + good.directory.Path() + " --profile " + patient.substr(1)},
      {"bad character", "--dir " + good.directory.Path() + " --profile " + patient.substr(1) + "x"},
      {"unknown argument", "--dir " + good.directory.Path() + " --profile " + patient + " --fast"},
      {"no directory", "--dir " + good.directory.Path() + "/none --profile " + patient},
      {"no factor matrix", "--dir " + noMatrix.directory.Path() + " --profile " + patient},
      {"too few remedies", "--dir " + fewRemedies.directory.Path() + " --profile " + patient},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_EQ(run.out.rfind("vermol-tool: ", 0), 0u) << c.what << ": " << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << c.what << ": one line";
  }
}

}  // namespace
}  // namespace vermol
