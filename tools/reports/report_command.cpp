// vermol-tool report [--dir DIR] --profile TEXT|--dossier NAME [--name NAME]
// Writes on standard output what printing the case report in the program sends to the printer: the
// opening empty line, the heading with the name and the current date, the case summary, the
// probable remedies, the repertorisation's first rows and the follow-up form, as UTF-8 with CR LF line ends and the final form feed.
#include <iostream>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/factor_data.h"
#include "analysis/posterior.h"
#include "analysis/profile_text.h"
#include "analysis/question_ranking.h"
#include "analysis/repertorisation.h"
#include "exchange/shown_text.h"
#include "platform/system/clock.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "questionnaire/questionnaire_file.h"
#include "records/materia_medica_file.h"
#include "reports/case_summary.h"
#include "reports/clock_text.h"
#include "reports/header_text.h"
#include "reports/posterior_text.h"
#include "reports/print_text.h"
#include "reports/repertorisation_text.h"
#include "reports/result_listing.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

struct ReportOptions {
  ProfileOptions source;
  std::string name;
  void Declare(CommandLine& line) {
    source.Declare(line);
    line.Option("--name", name, "NAME", "the patient's name in the heading (a dossier's own by default)").Check([](const std::string& text) {
      return Utf8ToCp850(text) ? std::string() : Quoted(text) + " has a character without a code page 850 form";
    });
  }
};

int Report(const ReportOptions& options) {
  const std::string& directory = options.source.dir;
  std::string problem, dossierName;
  const std::optional<std::string> given = options.source.Text(problem, &dossierName);
  if (!given) return Fail(problem);
  const std::string& text = *given;
  const std::string name = options.name.empty() ? dossierName : *Utf8ToCp850(options.name);

  PosixFileSystem files(directory);
  StderrMessageSink messages;
  std::vector<std::string> missing;
  const ReportMissingFile reportMissing = [&](std::string_view file) { missing.emplace_back(file); };
  Questionnaire quest;
  ProfileState profile;
  InitProfile(profile);
  const LoadResult loaded = LoadQuestionnaire(quest, profile, files, messages, reportMissing);
  FactorData factors;
  LoadPassageMatrix(factors, files, reportMissing);
  if (!missing.empty()) return Fail(QuotedPath(directory) + ": missing " + missing.front());
  if (loaded != LoadResult::kLoaded) return Fail(QuotedPath(directory) + ": the questionnaire cannot be used");
  MateriaMedicaFile materiaMedica;
  LoadMateriaMedicaFile(materiaMedica, files, messages);
  LoadRemedyCoordinates(factors, materiaMedica, files, messages);

  // The case as the consultation leaves it: the editing form filled, the name in the header line.
  std::copy(text.begin(), text.end(), profile.text.begin());
  // The name page takes letters in upper case.
  std::string upper = name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  profile.name = MakeName(upper);
  TextToProfile(profile);
  ReportPages pages;
  std::vector<std::string> grid, notices;
  if (BuildCaseSummary(profile, quest, pages) > 0) {
    if (const std::optional<Analysis> analysis = AnalyseProfile(profile.current, factors, materiaMedica, pages)) {
      const std::vector<SymptomProfile> pictures = RemedyPictures(factors, materiaMedica);
      const RemedyNameOf nameOf = [&](int remedy) { return materiaMedica.image.Name(remedy); };
      grid = GridReportLines(MakeGridText(
          BuildRepertorisationGrid(CompletedPatient(profile.current), analysis->ranking, pictures, quest.SymptomCount()),
          quest, nameOf, kGridPrintLabelWidth));
      std::vector<int> pageOf(kMaxSymptoms + 1, 0);
      for (int s = 1; s <= quest.SymptomCount() && s <= kMaxSymptoms; ++s) pageOf[static_cast<std::size_t>(s)] = quest.Place(s).page;
      const auto most = MostProbable(PosteriorTables(pictures, pageOf).Probabilities(profile.current), kRankedRemedies);
      if (auto notice = PosteriorNotice(most, analysis->ranking, nameOf)) notices.push_back(std::move(*notice));
    }
  }

  ClockText clock;
  UpdateClockText(clock, SystemClock().Now());
  const std::string heading = ReportHeading(PatientHeaderText(profile.name), clock.text);
  std::cout << EmptyPrintLine() << ReportBody(heading, pages, notices, grid) << std::flush;
  return 0;
}

const CommandRegistration registration("report", "Writes the printed case report of one profile", Report);

}  // namespace

}  // namespace vermol::tool
