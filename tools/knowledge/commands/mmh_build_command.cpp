// vermol-tool mmh build SOURCE... --symptoms symptoms.tsv -o MMH.Vrm [--complete] [--unlisted-absent]
#include <iostream>
#include <string>
#include <vector>

#include "knowledge/binary_file.h"
#include "knowledge/materia_medica_build.h"
#include "knowledge/symptom_use.h"
#include "records/materia_medica_file.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

int BuildMateriaMedica(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string symptoms = TakeOption(args, "--symptoms");
  const std::string output = TakeOption(args, "-o");
  const bool complete = TakeFlag(args, "--complete");
  const bool unlistedAbsent = TakeFlag(args, "--unlisted-absent");
  if (symptoms.empty() || output.empty() || args.empty())
    return Fail("usage: mmh build SOURCE... --symptoms symptoms.tsv -o MMH.Vrm [--complete] [--unlisted-absent]");
  const auto keys = knowledge::LoadSymptomKeys(symptoms);
  auto remedies = knowledge::LoadMateriaMedicaSources(args, keys);
  if (complete) knowledge::CompletePictures(remedies);
  if (unlistedAbsent) knowledge::MarkUnlistedAbsent(remedies);
  const RecordFileImage image = knowledge::BuildMateriaMedicaImage(remedies);
  knowledge::WriteBinaryFile(output, image.Data());
  std::cout << output << ": " << remedies.size() << " remedies\n";
  if (remedies.size() < static_cast<std::size_t>(RemedyCount()))
    std::cerr << "vermol-tool: warning: the analysis reads " << RemedyCount() << " remedies; "
              << RemedyCount() - static_cast<int>(remedies.size()) << " records stay empty\n";
  for (const std::string& warning : knowledge::ThinSymptomWarnings(knowledge::FindThinSymptoms(remedies), keys))
    std::cerr << "vermol-tool: warning: " << warning << "\n";
  return 0;
}

const CommandRegistration registration("mmh build",
                                       "mmh build SOURCE... --symptoms symptoms.tsv -o MMH.Vrm [--complete] [--unlisted-absent]",
                                       BuildMateriaMedica);

}  // namespace

}  // namespace vermol::tool
