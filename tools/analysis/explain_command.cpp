// vermol-tool explain [--dir DIR] --profile TEXT|--dossier NAME --remedy N|NAME [--json]
// What the window opened by a place of the probable remedies shows: the patient's symptoms beside
// the remedy's picture. N is the place in the listing (1 to 10); NAME any remedy of the materia
// medica.
#include <iostream>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/consultation_data.h"
#include "analysis/profile_text.h"
#include "analysis/remedy_explanation.h"
#include "exchange/shown_text.h"
#include "platform/terminal/cp850.h"
#include "reports/explanation_text.h"
#include "reports/symptom_text.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// The three-character limit keeps std::stoi within range, since the largest text let through is
// "999". An empty text, or a longer run of digits, is treated as a name instead.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The remedy number for a place of the listing or a name (letters in either case); 0 when none.
int FindRemedy(std::string_view wanted, const Ranking& ranking, const ConsultationData& data) {
  // A number is taken as a place and never retried as a name, so "11" gives 0 when ten remedies
  // are ranked, and "0" gives 0 too.
  if (AllDigits(wanted)) {
    const int place = std::stoi(std::string(wanted));
    // Places count from 1 and the array from 0: "3" reads ranked[2].
    return place >= 1 && place <= ranking.rankedCount ? ranking.ranked[static_cast<std::size_t>(place - 1)].remedy : 0;
  }
  // Stored names are compared as cp850 bytes, so a text with no cp850 form cannot match any of
  // them.
  const std::optional<std::string> cp850 = Utf8ToCp850(wanted);
  if (!cp850) return 0;
  std::string upper = *cp850;
  // Folds a to z alone; an accented letter is a single cp850 byte outside that range and has to be
  // typed as it is stored.
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Remedy numbers start at 1, which leaves 0 free to mean "none". If two remedies bear the same
  // name, the lower number wins.
  for (int remedy = 1; remedy <= data.factors.remedyCount; ++remedy) {
    if (TrimmedName(data.materiaMedica.image.Name(remedy)) == upper) return remedy;
  }
  return 0;
}

// Writes one member of the object that Explain opens and closes. `last` leaves out the comma after
// the member, which JSON does not allow before the closing brace.
void PrintJsonList(std::string_view key, const std::vector<SymptomGrades>& list, const Questionnaire& quest,
                   bool last) {
  std::cout << "  \"" << key << "\": [";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const SymptomGrades& g = list[i];
    // The separator goes before each element but the first, so the list never ends in a comma. An
    // empty list closes at once as [].
    std::cout << (i ? ",\n    " : "\n    ") << "{\"symptom\": " << g.symptom
              << ", \"text\": " << Json(SymptomText(quest, g.symptom, kQuestLineWidth))
              << ", \"patient\": " << g.patient << ", \"remedy\": " << g.remedy << '}';
  }
  std::cout << (list.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

struct ExplainOptions {
  ProfileOptions source;
  std::string remedy;
  bool json = false;
  void Declare(CommandLine& line) {
    source.Declare(line);
    line.Option("--remedy", remedy, "N|NAME", "a place 1 to 10 of the listing, or a remedy's name").Required();
    line.Flag("--json", json, "prints the four lists as JSON");
  }
};

// Goes from profile text to grades, then ranking, remedy number and comparison, and prints last.
// Each failure returns through Fail before anything is written to standard output, so a reader of
// the JSON never gets half an object.
int Explain(const ExplainOptions& options) {
  std::string problem;
  const std::optional<std::string> text = options.source.Text(problem);
  if (!text) return Fail(problem);
  // Text gives either the --profile value, already passed by its check, or a text built from a
  // dossier in the same form. That is why the result is dereferenced below without a test.
  const std::optional<SymptomProfile> profile = ParseProfileText(*text);
  const std::string& wanted = options.remedy;
  const bool json = options.json;
  ConsultationData data;
  if (const auto failure = LoadConsultationData(options.source.dir, data)) return Fail(*failure);

  const Ranking ranking = RankProfile(*profile, data.factors).ranking;
  // The ranking has to exist first, because a place given to --remedy is a position in this very
  // ranking.
  const int remedy = FindRemedy(wanted, ranking, data);
  if (remedy == 0) return Fail("--remedy " + Quoted(wanted) + ": neither a place 1 to 10 nor a remedy of MMH.Vrm");
  const ExplainedRemedy explained = RemedyInRanking(ranking, remedy, data.materiaMedica.image.Name(remedy));
  const RemedyExplanation explanation =
      ExplainRemedy(*profile, data.materiaMedica.image.Profile(remedy), data.quest.SymptomCount());
  if (!json) {
    // The report texts are cp850 and are converted at the moment of printing; on the JSON path
    // Json does that conversion.
    std::cout << Cp850ToUtf8(ExplanationTitle(explained)) << '\n';
    for (const std::string& line : ExplanationLines(explanation, explained, data.quest))
      std::cout << Cp850ToUtf8(line) << '\n';
    return 0;
  }
  std::cout << "{\n  \"remedy\": " << remedy << ",\n  \"name\": " << Json(TrimmedName(explained.name))
            << ",\n  \"place\": " << explained.place << ",\n";
  PrintJsonList("agreeing", explanation.agreeing, data.quest, false);
  PrintJsonList("patientOnly", explanation.patientOnly, data.quest, false);
  PrintJsonList("notAsked", explanation.notAsked, data.quest, false);
  PrintJsonList("denied", explanation.denied, data.quest, true);
  std::cout << "}\n";
  return 0;
}

const CommandRegistration registration("explain", "Says why a remedy stands where it does for one profile", Explain);

}  // namespace

}  // namespace vermol::tool
