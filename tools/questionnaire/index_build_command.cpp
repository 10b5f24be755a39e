// vermol-tool index build --quest SOURCE --symptoms symptoms.tsv --terms TERMS -o INDEX-es.Txt
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "questionnaire/index_source.h"
#include "questionnaire/quest_source.h"
#include "questionnaire/quest_write.h"
#include "questionnaire/questionnaire_file.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

struct BuildOptions {
  std::string quest, symptoms, terms, output;
  void Declare(CommandLine& line) {
    line.Option("--quest", quest, "FILE", "the questionnaire source (UTF-8)").Required();
    line.Option("--symptoms", symptoms, "FILE", "the symptom table (symptoms.tsv)").Required();
    line.Option("--terms", terms, "FILE", "the index terms (index-terms.tsv)").Required();
    line.Option("-o,--output", output, "FILE", "the index file to write").Required();
  }
};

int BuildIndex(const BuildOptions& options) {
  const std::string &questPath = options.quest, &symptomsPath = options.symptoms, &termsPath = options.terms;
  const std::string& output = options.output;
  try {
    // The one table serves both the questionnaire and the terms, so their symptom numbers agree.
    const std::vector<quest::SymptomEntry> symptoms = quest::LoadSymptomTable(symptomsPath);
    // The questionnaire is built in memory only, for the index to be checked against; it is not
    // written.
    const std::string questText = quest::DosText(quest::BuildQuestionnaireLines(questPath, symptoms));
    const std::vector<std::string> lines = quest::BuildIndexLines(quest::LoadIndexTerms(termsPath, symptoms));
    // Headings count as lines too: 1290 terms under 26 letters make 1316 lines and are refused.
    if (lines.size() > static_cast<std::size_t>(kMaxIndexLines)) {
      return Fail(termsPath + ": " + std::to_string(lines.size()) + " index lines, at most 1300 are read");
    }
    const std::string text = quest::DosText(lines);
    // The check throws when it finds a fault, and it stands before the write so that a refused
    // index leaves the output file untouched.
    quest::CheckQuestionnaire(questText, text, static_cast<int>(symptoms.size()));
    quest::WriteGeneratedFile(output, text);
    std::printf("%s: %zu lines\n", output.c_str(), lines.size());
    return 0;
  } catch (const std::exception& error) {
    // Exceptions from reading, building, checking and writing all end here, as one message and
    // exit code 2.
    return Fail(error.what());
  }
}

// Constructing this object enters the command in the registry before RunTool reads it; RunTool
// splits the name at the blank into the group 'index' and its command 'build'.
const CommandRegistration registration("index build", "Builds the alphabetical index file from its terms", BuildIndex);

}  // namespace

}  // namespace vermol::tool
