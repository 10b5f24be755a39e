// vermol-tool passage build --mmh MMH.Vrm -o Passage7.Dta [--axis-power P] [--mass-power P]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "knowledge/binary_file.h"
#include "knowledge/factor_matrix_build.h"
#include "knowledge/materia_medica_read.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// An optional "--name number": false when it is there but not a finite number.
bool TakeNumber(std::vector<std::string>& args, std::string_view name, double& value) {
  const std::string text = TakeOption(args, name);
  if (text.empty()) return true;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(value);
}

int BuildPassage(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string mmh = TakeOption(args, "--mmh");
  const std::string output = TakeOption(args, "-o");
  knowledge::FactorMatrixOptions options;
  const bool valid = TakeNumber(args, "--axis-power", options.axisPower) &&
                     TakeNumber(args, "--mass-power", options.massPower);
  if (mmh.empty() || output.empty() || !args.empty() || !valid)
    return Fail("usage: passage build --mmh MMH.Vrm -o Passage7.Dta [--axis-power P] [--mass-power P]");
  std::vector<SymptomProfile> profiles;
  for (const ProfileRecord& remedy : knowledge::StoredRemedies(knowledge::ReadMateriaMedicaImage(mmh)))
    profiles.push_back(remedy.profile);
  if (profiles.size() < 2) return Fail(mmh + ": a factor matrix needs at least two remedies");
  const knowledge::FactorMatrix matrix = knowledge::BuildFactorMatrix(profiles, options);
  knowledge::WriteBinaryFile(output, knowledge::EncodePassageMatrix(matrix.rows));
  const double largest = *std::max_element(matrix.bounds.axisBound.begin(), matrix.bounds.axisBound.end());
  std::printf("%s: %zu remedies, %d axes explain %.1f %% of the inertia (%.4f of %.4f)\n", output.c_str(),
              profiles.size(), kFactorAxes, 100.0 * matrix.axes.KeptInertia() / matrix.axes.totalInertia,
              matrix.axes.KeptInertia(), matrix.axes.totalInertia);
  std::printf("worst-case projection: axis sum %.0f, centred %.0f, sum of squares %.0f\n", largest,
              matrix.bounds.centredBound, matrix.bounds.squaresBound);
  return 0;
}

const CommandRegistration registration(
    "passage build", "passage build --mmh MMH.Vrm -o Passage7.Dta [--axis-power P] [--mass-power P]",
    BuildPassage);

}  // namespace

}  // namespace vermol::tool
