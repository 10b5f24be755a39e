// vermol-tool evaluate --dir DIR [--seeds N]
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/ranking.h"
#include "knowledge/evaluation.h"
#include "knowledge/knowledge_base.h"
#include "knowledge/text_lines.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

void PrintRow(const char* patients, const char* method, const knowledge::RecognitionRate& rate) {
  std::printf("| %-28s | %-16s | %5d | %5.1f %% | %5.1f %% |\n", patients, method, rate.patients,
              100 * rate.FirstShare(), 100 * rate.WithinTenShare());
}

int Evaluate(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string directory = TakeOption(args, "--dir");
  const int seeds = knowledge::ParseDecimal(TakeOption(args, "--seeds", "5"));
  if (directory.empty() || !args.empty() || seeds < 0) return Fail("usage: evaluate --dir DIR [--seeds N]");
  StderrMessageSink messages;
  knowledge::KnowledgeBase base;
  knowledge::LoadKnowledgeBase(directory, messages, base);
  if (!base.missingFiles.empty()) return Fail(directory + ": missing " + base.missingFiles.front());
  if (base.remedies.size() < static_cast<std::size_t>(kRankedRemedies))
    return Fail(directory + ": fewer than ten remedies in MMH.Vrm");
  const knowledge::Evaluation result = knowledge::EvaluateKnowledgeBase(base.remedies, base.factors, seeds);
  std::printf("| %-28s | %-16s | %5s | %7s | %7s |\n", "patients", "method", "cases", "first", "in ten");
  std::printf("|%s|%s|%s|%s|%s|\n", std::string(30, '-').c_str(), std::string(18, '-').c_str(),
              std::string(7, '-').c_str(), std::string(9, '-').c_str(), std::string(9, '-').c_str());
  PrintRow("own picture", "factor analysis", result.selfAnalysis);
  PrintRow("own picture", "repertorisation", result.selfRepertory);
  const std::string simulated = "simulated, " + std::to_string(seeds) + " seeds";
  PrintRow(simulated.c_str(), "factor analysis", result.simulatedAnalysis);
  PrintRow(simulated.c_str(), "repertorisation", result.simulatedRepertory);
  return 0;
}

const CommandRegistration registration("evaluate", "evaluate --dir DIR [--seeds N]", Evaluate);

}  // namespace

}  // namespace vermol::tool
