// vermol-tool passage build --mmh MMH.Vrm -o Passage7.Dta [options]: the factor matrix of a materia medica
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "knowledge/binary_file.h"
#include "knowledge/factor_matrix_build.h"
#include "knowledge/knowledge_base.h"
#include "knowledge/materia_medica_read.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

constexpr const char* kUsage =
    "passage build --mmh MMH.Vrm -o Passage7.Dta [--axis-power P] [--mass-power P] [--complement-weight W]\n"
    "    [--quest-dir DIR [--train-steps N] [--train-patients N] [--temperature T] [--learning-rate R]]";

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
  const std::string questDirectory = TakeOption(args, "--quest-dir");
  knowledge::FactorMatrixOptions options;
  double steps = options.training.steps, patients = options.training.patientsPerRemedy;
  const bool valid = TakeNumber(args, "--axis-power", options.axisPower) &&
                     TakeNumber(args, "--mass-power", options.massPower) &&
                     TakeNumber(args, "--complement-weight", options.complementWeight) &&
                     TakeNumber(args, "--train-steps", steps) && TakeNumber(args, "--train-patients", patients) &&
                     TakeNumber(args, "--temperature", options.training.temperature) &&
                     TakeNumber(args, "--learning-rate", options.training.learningRate);
  options.training.steps = static_cast<int>(steps);
  options.training.patientsPerRemedy = static_cast<int>(patients);
  if (mmh.empty() || output.empty() || !args.empty() || !valid)
    return Fail(std::string("usage: ") + kUsage);
  std::vector<SymptomProfile> profiles;
  for (const ProfileRecord& remedy : knowledge::StoredRemedies(knowledge::ReadMateriaMedicaImage(mmh)))
    profiles.push_back(remedy.profile);
  if (profiles.size() < 2) return Fail(mmh + ": a factor matrix needs at least two remedies");
  std::optional<knowledge::SymptomPopulation> population;
  if (!questDirectory.empty()) {
    StderrMessageSink messages;
    std::string missing;
    const auto pages = knowledge::PagesOfSymptoms(questDirectory, messages, [&](std::string_view name) {
      if (missing.empty()) missing = name;
    });
    if (pages.empty()) return Fail(questDirectory + ": the questionnaire cannot be read" + (missing.empty() ? "" : " (missing " + missing + ")"));
    population = knowledge::DescribeSymptoms(profiles, pages);
  }
  const knowledge::FactorMatrix matrix =
      knowledge::BuildFactorMatrix(profiles, options, population ? &*population : nullptr);
  knowledge::WriteBinaryFile(output, knowledge::EncodePassageMatrix(matrix.rows));
  const double largest = *std::max_element(matrix.bounds.axisBound.begin(), matrix.bounds.axisBound.end());
  std::printf("%s: %zu remedies, %d axes explain %.1f %% of the inertia (%.4f of %.4f)\n", output.c_str(),
              profiles.size(), kFactorAxes, 100.0 * matrix.axes.KeptInertia() / matrix.axes.totalInertia,
              matrix.axes.KeptInertia(), matrix.axes.totalInertia);
  std::printf("worst-case projection: axis sum %.0f, centred %.0f, sum of squares %.0f\n", largest,
              matrix.bounds.centredBound, matrix.bounds.squaresBound);
  return 0;
}

const CommandRegistration registration("passage build", kUsage, BuildPassage);

}  // namespace

}  // namespace vermol::tool
