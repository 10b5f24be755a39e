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

struct BuildOptions {
  std::vector<std::string> sources;
  std::string symptoms, output;
  bool complete = false, unlistedAbsent = false;
  void Declare(CommandLine& line) {
    line.Arguments("SOURCE", sources, "remedy pictures (= NAME, then symptom_key:grade)");
    line.Option("--symptoms", symptoms, "FILE", "the symptom table (symptoms.tsv)").Required();
    line.Option("-o,--output", output, "FILE", "the materia medica file to write").Required();
    line.Flag("--complete", complete, "applies the consistency rules to every picture");
    line.Flag("--unlisted-absent", unlistedAbsent, "stores the symptoms a picture does not list as 0 (absent)");
  }
};

// The keys loaded here serve twice: LoadMateriaMedicaSources reads the pictures with them, and
// ThinSymptomWarnings words its messages with them at the end.
int BuildMateriaMedica(const BuildOptions& options) {
  const std::string& output = options.output;
  const auto keys = knowledge::LoadSymptomKeys(options.symptoms);
  auto remedies = knowledge::LoadMateriaMedicaSources(options.sources, keys);
  // Completion has to come before the marking: once MarkUnlistedAbsent has stored 0 for unlisted
  // symptoms, they can no longer be told from symptoms a picture grades 0 itself.
  if (options.complete) knowledge::CompletePictures(remedies);
  if (options.unlistedAbsent) knowledge::MarkUnlistedAbsent(remedies);
  const RecordFileImage image = knowledge::BuildMateriaMedicaImage(remedies);
  knowledge::WriteBinaryFile(output, image.Data());
  std::cout << output << ": " << remedies.size() << " remedies\n";
  // The file is already written at this point, so a short materia medica only warns. The
  // subtraction below is done in int and stays positive because of this test: with 100 expected
  // and 97 built it reports 3.
  if (remedies.size() < static_cast<std::size_t>(RemedyCount()))
    std::cerr << "vermol-tool: warning: the analysis reads " << RemedyCount() << " remedies; "
              << RemedyCount() - static_cast<int>(remedies.size()) << " records stay empty\n";
  // The search sees the pictures as they were stored, after both optional steps. Its warnings
  // leave the exit code at 0.
  for (const std::string& warning : knowledge::ThinSymptomWarnings(knowledge::FindThinSymptoms(remedies), keys))
    std::cerr << "vermol-tool: warning: " << warning << "\n";
  return 0;
}

const CommandRegistration registration("mmh build", "Builds a materia medica file from remedy pictures",
                                       BuildMateriaMedica);

}  // namespace

}  // namespace vermol::tool
