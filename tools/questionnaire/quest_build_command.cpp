// vermol-tool quest build SOURCE --symptoms symptoms.tsv -o QUEST-es.Txt
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "questionnaire/quest_source.h"
#include "questionnaire/quest_write.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

struct BuildOptions {
  std::string source, symptoms, output;
  void Declare(CommandLine& line) {
    line.Argument("SOURCE", source, "the questionnaire source (UTF-8)");
    line.Option("--symptoms", symptoms, "FILE", "the symptom table (symptoms.tsv)").Required();
    line.Option("-o,--output", output, "FILE", "the questionnaire file to write").Required();
  }
};

int BuildQuest(const BuildOptions& options) {
  const std::string& output = options.output;
  try {
    const std::vector<quest::SymptomEntry> symptoms = quest::LoadSymptomTable(options.symptoms);
    const std::string text = quest::DosText(quest::BuildQuestionnaireLines(options.source, symptoms));
    // The empty index text makes the check run without an index file. It stands before the write,
    // so a refused questionnaire leaves the output file as it was.
    quest::CheckQuestionnaire(text, {}, static_cast<int>(symptoms.size()));
    quest::WriteGeneratedFile(output, text);
    // Pages and items can be printed as fixed numbers because the check has just thrown for any
    // other count.
    std::printf("%s: 30 pages, 28 items, %zu symptoms\n", output.c_str(), symptoms.size());
    return 0;
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}

// Constructing this object registers the command; the first word, 'quest', is the group under
// which RunTool declares 'build'.
const CommandRegistration registration("quest build", "Builds the questionnaire file from its source", BuildQuest);

}  // namespace

}  // namespace vermol::tool
