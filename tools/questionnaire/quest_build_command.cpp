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

constexpr char kUsage[] = "quest build SOURCE --symptoms symptoms.tsv -o QUEST-es.Txt";

int BuildQuest(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string symptomsPath = TakeOption(args, "--symptoms");
  const std::string output = TakeOption(args, "-o");
  if (symptomsPath.empty() || output.empty() || args.size() != 1) return Fail(std::string("usage: ") + kUsage);
  try {
    const std::vector<quest::SymptomEntry> symptoms = quest::LoadSymptomTable(symptomsPath);
    const std::string text = quest::DosText(quest::BuildQuestionnaireLines(args[0], symptoms));
    quest::CheckQuestionnaire(text, {}, static_cast<int>(symptoms.size()));
    quest::WriteGeneratedFile(output, text);
    std::printf("%s: 30 pages, 28 items, %zu symptoms\n", output.c_str(), symptoms.size());
    return 0;
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}

const CommandRegistration registration("quest build", kUsage, BuildQuest);

}  // namespace

}  // namespace vermol::tool
