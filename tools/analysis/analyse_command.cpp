// vermol-tool analyse --dir DIR --profile TEXT [--json]
// Loads DIR's factor matrix, materia medica and coordinate cache as the program does at start-up
// (building the cache where the program would) and analyses one profile given in its editing form.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/factor_data.h"
#include "analysis/report_pages.h"
#include "platform/cp850.h"
#include "platform/posix_file_system.h"
#include "records/materia_medica_file.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

constexpr std::string_view kUsage = "analyse --dir DIR --profile TEXT [--json]";

// The 278 characters of the editing form: '-' unanswered, '0' to '9' a grade.
std::optional<SymptomProfile> ParseProfileText(std::string_view text) {
  if (text.size() != kMaxSymptoms) return std::nullopt;
  SymptomProfile profile;
  for (int i = 1; i <= kMaxSymptoms; ++i) {
    const char c = text[static_cast<std::size_t>(i - 1)];
    if (c == '-') continue;
    if (c < '0' || c > '9') return std::nullopt;
    profile[i] = static_cast<std::int8_t>(c - '0');
  }
  return profile;
}

std::string JsonString(std::string_view utf8) {
  std::string quoted = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

void PrintJson(const Analysis& analysis, const ReportPages& pages) {
  std::cout << "{\n  \"coordinates\": [";
  for (std::size_t j = 0; j < analysis.patient.size(); ++j) {
    std::cout << (j ? ", " : "") << analysis.patient[j];
  }
  std::cout << "],\n  \"ranked\": [";
  const Ranking& ranking = analysis.ranking;
  for (int e = 0; e < ranking.rankedCount; ++e) {
    const RankedRemedy& entry = ranking.ranked[static_cast<std::size_t>(e)];
    std::cout << (e ? ", " : "") << '[' << entry.remedy << ", " << Number(entry.uncertainty) << ']';
  }
  std::cout << "],\n  \"page2\": [\n";
  for (int n = 1; n <= ReportPages::kLines; ++n) {
    std::cout << "    " << JsonString(Cp850ToUtf8(pages.line(2, n))) << (n < ReportPages::kLines ? ",\n" : "\n");
  }
  std::cout << "  ]\n}\n";
}

int Analyse(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string directory = TakeOption(args, "--dir");
  const std::string text = TakeOption(args, "--profile");
  const bool json = TakeFlag(args, "--json");
  if (directory.empty() || text.empty() || !args.empty()) return Fail(std::string("usage: ") + std::string(kUsage));
  const std::optional<SymptomProfile> profile = ParseProfileText(text);
  if (!profile) {
    return Fail("--profile needs " + std::to_string(kMaxSymptoms) +
                " characters, each '-' (unanswered) or a grade '0' to '9'");
  }
  if (!std::filesystem::is_directory(directory)) return Fail(directory + ": not a directory");

  PosixFileSystem files(directory);
  StderrMessageSink messages;
  FactorData factors;
  std::vector<std::string> missing;
  LoadPassageMatrix(factors, files, [&](std::string_view name) { missing.emplace_back(name); });
  if (!missing.empty()) return Fail(directory + ": missing " + missing.front());
  MateriaMedicaFile materiaMedica;
  LoadMateriaMedicaFile(materiaMedica, files, messages);
  LoadRemedyCoordinates(factors, materiaMedica, files);

  if (const auto obstacle = AnalysisObstacle(factors, materiaMedica)) return Fail(Cp850ToUtf8(*obstacle));
  ReportPages pages;
  const std::optional<Analysis> analysis = AnalyseProfile(*profile, factors, materiaMedica, pages);
  if (json) {
    PrintJson(*analysis, pages);
  } else {
    for (int n = 1; n <= ReportPages::kLines; ++n) std::cout << Cp850ToUtf8(pages.line(2, n)) << '\n';
  }
  return 0;
}

const CommandRegistration registration("analyse", kUsage, Analyse);

}  // namespace

}  // namespace vermol::tool
