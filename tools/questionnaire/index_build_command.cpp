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

constexpr char kUsage[] = "index build --quest SOURCE --symptoms symptoms.tsv --terms TERMS -o INDEX-es.Txt";

int BuildIndex(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string questPath = TakeOption(args, "--quest");
  const std::string symptomsPath = TakeOption(args, "--symptoms");
  const std::string termsPath = TakeOption(args, "--terms");
  const std::string output = TakeOption(args, "-o");
  if (questPath.empty() || symptomsPath.empty() || termsPath.empty() || output.empty() || !args.empty()) {
    return Fail(std::string("usage: ") + kUsage);
  }
  try {
    const std::vector<quest::SymptomEntry> symptoms = quest::LoadSymptomTable(symptomsPath);
    const std::string questText = quest::DosText(quest::BuildQuestionnaireLines(questPath, symptoms));
    const std::vector<std::string> lines = quest::BuildIndexLines(quest::LoadIndexTerms(termsPath, symptoms));
    if (lines.size() > static_cast<std::size_t>(kMaxIndexLines)) {
      return Fail(termsPath + ": " + std::to_string(lines.size()) + " index lines, at most 1300 are read");
    }
    const std::string text = quest::DosText(lines);
    quest::CheckQuestionnaire(questText, text, static_cast<int>(symptoms.size()));
    quest::WriteGeneratedFile(output, text);
    std::printf("%s: %zu lines\n", output.c_str(), lines.size());
    return 0;
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}

const CommandRegistration registration("index build", kUsage, BuildIndex);

}  // namespace

}  // namespace vermol::tool
