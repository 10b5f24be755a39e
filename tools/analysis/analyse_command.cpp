// vermol-tool analyse [--dir DIR] --profile TEXT|--dossier NAME [--json]
// Loads DIR's factor matrix, materia medica and coordinate cache as the program does at start-up
// (building the cache where the program would) and analyses one profile given in its editing form.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/consultation_data.h"
#include "analysis/factor_data.h"
#include "analysis/posterior.h"
#include "analysis/profile_text.h"
#include "analysis/question_ranking.h"
#include "exchange/shown_text.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "questionnaire/questionnaire_file.h"
#include "records/materia_medica_file.h"
#include "reports/explanation_text.h"
#include "reports/report_pages.h"
#include "reports/result_listing.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// Keeps twelve significant digits, where a stream would by default keep six: 0.123456789 stays
// whole instead of becoming 0.123457. The value must be finite, since JSON has no form for
// infinity or NaN.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

// Each ranked remedy as [number, "name", uncertainty]; the second opinion as a member of its own.
void PrintJson(const Analysis& analysis, const ReportPages& pages, const std::vector<RemedyProbability>& posterior,
               const MateriaMedicaFile& materiaMedica) {
  // The document is put together by hand, so the separators carry its validity: a comma goes
  // before each element but the first, or after each page line but the last.
  std::cout << "{\n  \"coordinates\": [";
  for (std::size_t j = 0; j < analysis.patient.size(); ++j) {
    std::cout << (j ? ", " : "") << analysis.patient[j];
  }
  std::cout << "],\n  \"ranked\": [";
  const Ranking& ranking = analysis.ranking;
  // rankedCount bounds the loop, not the size of the array, so places without a ranked remedy are
  // not printed.
  for (int e = 0; e < ranking.rankedCount; ++e) {
    const RankedRemedy& entry = ranking.ranked[static_cast<std::size_t>(e)];
    std::cout << (e ? ", " : "") << '[' << entry.remedy << ", " << Json(TrimmedName(materiaMedica.image.Name(entry.remedy)))
              << ", " << Number(entry.uncertainty) << ']';
  }
  std::cout << "],\n  \"page2\": [\n";
  // Page lines are numbered from 1. This is the same page 2 that the command prints as plain text
  // without --json.
  for (int n = 1; n <= ReportPages::kLines; ++n) {
    std::cout << "    " << nlohmann::json(Cp850ToUtf8(pages.line(2, n))).dump() << (n < ReportPages::kLines ? ",\n" : "\n");
  }
  std::cout << "  ],\n  \"posterior\": [";
  for (std::size_t i = 0; i < posterior.size(); ++i) {
    std::cout << (i ? ",\n    " : "\n    ") << "{\"remedy\": " << posterior[i].remedy
              << ", \"name\": " << Json(TrimmedName(materiaMedica.image.Name(posterior[i].remedy)))
              << ", \"probability\": " << Number(posterior[i].probability) << '}';
  }
  // An empty list closes on the line where it was opened, giving "posterior": [], while a filled
  // one has its bracket on a new line.
  std::cout << (posterior.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

struct AnalyseOptions {
  ProfileOptions source;
  bool json = false;
  void Declare(CommandLine& line) {
    source.Declare(line);
    line.Flag("--json", json, "prints coordinates, ranking and the page as JSON");
  }
};

// Checks the profile before any data are loaded, then loads in order of dependence, and prints
// once the analysis is done. A refusal therefore returns through Fail with nothing yet on standard
// output.
int Analyse(const AnalyseOptions& options) {
  const std::string& directory = options.source.dir;
  std::string problem;
  const std::optional<std::string> text = options.source.Text(problem);
  if (!text) return Fail(problem);
  // The result is used without a test, so Text must return only text that ParseProfileText
  // accepts.
  const SymptomProfile profile = *ParseProfileText(*text);
  PosixFileSystem files(directory);
  StderrMessageSink messages;
  FactorData factors;
  std::vector<std::string> missing;
  // The callback gathers names instead of stopping the load; the first one gathered is the one
  // reported.
  LoadPassageMatrix(factors, files, [&](std::string_view name) { missing.emplace_back(name); });
  if (!missing.empty()) return Fail(QuotedPath(directory) + ": missing " + missing.front());
  MateriaMedicaFile materiaMedica;
  LoadMateriaMedicaFile(materiaMedica, files, messages);
  // Takes both the factor matrix and the materia medica, so it has to follow the two loads above.
  LoadRemedyCoordinates(factors, materiaMedica, files, messages);

  // Has to precede the analysis, whose optional result is used below without a further test. The
  // obstacle's text is in code page 850 and is converted for the terminal.
  if (const auto obstacle = FindAnalysisObstacle(factors, materiaMedica)) return Fail(Cp850ToUtf8(AnalysisObstacleText(*obstacle)));
  ReportPages reportPages;
  // Gives two results: the returned analysis, which the JSON form reads, and the filled
  // reportPages, which both forms print from.
  const std::optional<Analysis> analysis = AnalyseProfile(profile, factors, materiaMedica, reportPages);
  if (options.json) {
    // The second opinion, a member of its own: the ranking above is the analysis's alone.
    std::vector<int> pages(kMaxSymptoms + 1, 0);
    Questionnaire quest;
    ProfileState state;
    InitProfile(state);
    // The questionnaire is optional here: its absence is not reported as missing, and if it cannot
    // be loaded the page numbers stay 0 and the probabilities are still computed.
    if (LoadQuestionnaire(quest, state, files, messages, [](std::string_view) {}) == LoadResult::kLoaded) {
      // Symptoms count from 1, so entry 0 stays unused and the vector has one place more than
      // kMaxSymptoms. The second bound keeps a longer questionnaire from writing past its end.
      for (int s = 1; s <= quest.SymptomCount() && s <= kMaxSymptoms; ++s) pages[static_cast<std::size_t>(s)] = quest.Place(s).page;
    }
    const std::vector<SymptomProfile> pictures = RemedyPictures(factors, materiaMedica);
    // Cut to kRankedRemedies entries.
    const auto posterior = MostProbable(PosteriorTables(pictures, pages).Probabilities(profile), kRankedRemedies);
    PrintJson(*analysis, reportPages, posterior, materiaMedica);
  } else {
    // The page as one text in one write: the process's whole output.
    std::string page;
    for (int n = 1; n <= ReportPages::kLines; ++n) {
      AppendCp850AsUtf8(page, reportPages.line(2, n));
      page += '\n';
    }
    std::cout.write(page.data(), static_cast<std::streamsize>(page.size()));
  }
  return 0;
}

// Constructed during static initialisation, which ties the command's name and help line to Analyse
// without a call from elsewhere in this file.
const CommandRegistration registration("analyse", "Analyses one profile with the data of a folder", Analyse);

}  // namespace

}  // namespace vermol::tool
