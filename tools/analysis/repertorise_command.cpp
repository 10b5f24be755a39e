// vermol-tool repertorise --dir DIR (--profile TEXT | --dossier NAME) [--json|--csv]
// The repertorisation grid of the program's window for one profile, or for a stored dossier's:
// rows the patient's present symptoms (as the analysis sees them), then the denied ones some column's
// picture has; columns the analysis's ten, then the remedies the weighted sum adds; the totals below,
// and each column's probability (the second opinion).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/consultation_data.h"
#include "analysis/posterior.h"
#include "analysis/profile_text.h"
#include "analysis/question_ranking.h"
#include "analysis/repertorisation.h"
#include "exchange/shown_text.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "records/dossier_source.h"
#include "reports/explanation_text.h"
#include "reports/remedy_abbreviation.h"
#include "reports/repertorisation_text.h"
#include "reports/symptom_text.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// --profile and --dossier, like --json and --csv, are declared here without a rule between them;
// Repertorise checks both pairs itself.
struct RepertoriseOptions {
  std::string dir, profile, dossier;
  bool json = false, csv = false;
  void Declare(CommandLine& line) {
    line.Option("--dir", dir, "DIR", "the data folder").Required().ExistingFolder();
    // The check runs during parsing, so a non-empty profile that reaches Repertorise is known to
    // parse.
    line.Option("--profile", profile, "TEXT", "the profile: 278 characters, '-' or a grade '0' to '9'")
        .Check(ProfileTextProblem);
    line.Option("--dossier", dossier, "NAME", "a stored dossier's profile instead (letters in either case)");
    line.Flag("--json", json, "prints the grid as JSON");
    line.Flag("--csv", csv, "prints the grid as CSV");
  }
};

// Changes the unaccented letters a to z alone, so it can be applied to cp850 text without touching
// the bytes of accented letters.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The dossier's profile, or the reason there is none.
std::optional<std::string> DossierProfile(const std::string& directory, const std::string& wanted,
                                          SymptomProfile& profile) {
  // A failed conversion is not reported at once: the folder is read first, so a refused folder is
  // named as the problem before an unknown dossier is.
  const std::optional<std::string> cp850 = Utf8ToCp850(wanted);
  PosixFileSystem files(directory);
  RecordFileImage image;
  const DossierReading reading = ReadDossiersAsLoaded(files, image);
  // The result is the reason for failure, so an empty optional means success. A refused reading
  // passes on its own reason; any other kind that is not kRead ends in the "no such dossier"
  // message below.
  if (reading.kind == DossierReading::kRefused) return QuotedPath(directory) + ": " + reading.problem;
  if (reading.kind == DossierReading::kRead && cp850) {
    // Records count from 1 and the first match is taken. `profile` is written on a match and left
    // untouched otherwise.
    for (int i = 1; i <= image.Count(); ++i) {
      if (TrimmedName(image.Name(i)) == Upper(*cp850)) {
        profile = image.Profile(i);
        return std::nullopt;
      }
    }
  }
  return "--dossier " + Quoted(wanted) + ": no such dossier in " + QuotedPath(directory);
}

// Six significant digits, with trailing zeros dropped: 0.12345678 becomes 0.123457 and 0.5 stays
// 0.5. The longest such text, sign and exponent included, fits well within the buffer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Always quotes the field, so commas and line ends in a symptom text need no test. Inner quotes
// are doubled: a"b is written as "a""b".
std::string Csv(const std::string& cp850) {
  std::string text = Cp850ToUtf8(cp850);
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + '"';
}

// Every line begins with the three fields symptom, text and patient, followed by one field for
// each remedy column. Lines that lack one of the three leave it empty; dropping its comma would
// shift the remedies out of line with their headings.
void PrintCsv(const RepertorisationGrid& grid, const GridText& text, const ConsultationData& data,
              const std::vector<double>& probabilities) {
  std::cout << "symptom,text,patient";
  for (int c = 0; c < text.Columns(); ++c) std::cout << ',' << Csv(text.abbreviations[static_cast<std::size_t>(c)]);
  std::cout << '\n';
  // An empty symptom field, the label, and an empty patient field. A remedy added to the listing's
  // own columns shows "+" where the others show their place.
  std::cout << ",place,";
  for (const GridColumn& column : grid.columns) std::cout << ',' << (column.extra ? std::string("+") : std::to_string(column.place));
  std::cout << '\n';
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const GridRow& row = grid.rows[r];
    std::cout << row.symptom << ',' << Csv(SymptomText(data.quest, row.symptom, kQuestLineWidth)) << ',' << row.patient;
    for (std::size_t c = 0; c < grid.columns.size(); ++c) {
      std::cout << ',';
      // The comma is written regardless and a grade of 0 or less leaves the field blank, so the
      // columns stay aligned.
      if (grid.cells[r][c] > 0) std::cout << grid.cells[r][c];
    }
    std::cout << '\n';
  }
  const Repertorisation& rep = grid.totals;
  // These labels and the switch below share the index t: 0, 2 and 4 are totals, and 1, 3 and 5 the
  // places by the total before them. A change in the order has to be made in both, and
  // kGridTotalLines must not exceed the six labels.
  const char* names[] = {"covered", "covered place", "sum", "sum place", "weighted", "weighted place"};
  for (int t = 0; t < kGridTotalLines; ++t) {
    std::cout << ',' << names[t] << ',';
    for (const GridColumn& column : grid.columns) {
      const RemedyTotals& totals = rep.Of(column.remedy);
      std::cout << ',';
      switch (t) {
        case 0: std::cout << totals.covered; break;
        case 1: std::cout << rep.Place(GridTotal::kCovered, column.remedy); break;
        case 2: std::cout << totals.sum; break;
        case 3: std::cout << rep.Place(GridTotal::kSum, column.remedy); break;
        case 4: std::cout << totals.weighted; break;
        // Takes t = 5, the place by the weighted sum.
        default: std::cout << rep.Place(GridTotal::kWeighted, column.remedy); break;
      }
    }
    std::cout << '\n';
  }
  // Probabilities are stored by remedy number and not by column, so remedy 1 is at index 0
  // wherever it stands in the grid.
  std::cout << ",probability,";
  for (const GridColumn& column : grid.columns)
    std::cout << ',' << Number(probabilities[static_cast<std::size_t>(column.remedy - 1)]);
  std::cout << '\n';
}

// Gives the same grid as PrintCsv but keeps what that form leaves out: grades of 0 or less appear
// as numbers, and an extra column is marked by a flag beside its place. The totals are written
// within each column's object, not as lines below the rows.
void PrintJson(const RepertorisationGrid& grid, const GridText& text, const ConsultationData& data,
               const std::vector<double>& probabilities) {
  const Repertorisation& rep = grid.totals;
  std::cout << "{\n  \"columns\": [";
  for (std::size_t c = 0; c < grid.columns.size(); ++c) {
    const GridColumn& column = grid.columns[c];
    const RemedyTotals& t = rep.Of(column.remedy);
    std::cout << (c ? ",\n    " : "\n    ") << "{\"remedy\": " << column.remedy
              << ", \"name\": " << Json(TrimmedName(data.materiaMedica.image.Name(column.remedy)))
              << ", \"abbreviation\": " << Json(text.abbreviations[c]) << ", \"place\": " << column.place
              << ", \"extra\": " << (column.extra ? "true" : "false") << ", \"covered\": " << t.covered
              << ", \"sum\": " << t.sum << ", \"weighted\": " << t.weighted
              << ", \"placeCovered\": " << rep.Place(GridTotal::kCovered, column.remedy)
              << ", \"placeSum\": " << rep.Place(GridTotal::kSum, column.remedy)
              << ", \"placeWeighted\": " << rep.Place(GridTotal::kWeighted, column.remedy)
              << ", \"probability\": " << Number(probabilities[static_cast<std::size_t>(column.remedy - 1)]) << '}';
  }
  std::cout << "\n  ],\n  \"rows\": [";
  // Present symptoms come first in the grid, so the row index alone tells the denied ones: with
  // presentRows at 5, rows 0 to 4 are present and row 5 is the first denied.
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const GridRow& row = grid.rows[r];
    std::cout << (r ? ",\n    " : "\n    ") << "{\"symptom\": " << row.symptom
              << ", \"text\": " << Json(SymptomText(data.quest, row.symptom, kQuestLineWidth))
              << ", \"patient\": " << row.patient << ", \"denied\": " << (static_cast<int>(r) >= grid.presentRows ? "true" : "false")
              << ", \"grades\": [";
    for (std::size_t c = 0; c < grid.columns.size(); ++c) std::cout << (c ? ", " : "") << grid.cells[r][c];
    std::cout << "]}";
  }
  std::cout << (grid.rows.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

// Settles the options and the profile before it loads the data folder for analysis, so a wrong
// dossier name is reported without that work. Ranking, grid and probabilities are then computed
// once, and the three output forms differ in printing alone.
int Repertorise(const RepertoriseOptions& options) {
  // The two tests are equal both when neither option is given and when both are, so one comparison
  // covers the two mistakes.
  if (options.profile.empty() == options.dossier.empty()) return Fail("give either --profile or --dossier");
  if (options.json && options.csv) return Fail("--json and --csv exclude each other");
  SymptomProfile profile;
  if (!options.profile.empty()) {
    profile = *ParseProfileText(options.profile);
  } else if (const auto problem = DossierProfile(options.dir, options.dossier, profile)) {
    return Fail(*problem);
  }
  ConsultationData data;
  if (const auto problem = LoadConsultationData(options.dir, data)) return Fail(*problem);

  const Ranking ranking = RankProfile(profile, data.factors).ranking;
  // The same pictures feed the grid and the probabilities, so both judge a remedy by the same
  // grades.
  const std::vector<SymptomProfile> pictures = RemedyPictures(data.factors, data.materiaMedica);
  // The grid takes the completed patient, whereas the ranking above and the probabilities below
  // take the profile as given.
  const RepertorisationGrid grid = BuildRepertorisationGrid(
      CompletedPatient(profile), ranking, pictures, data.quest.SymptomCount());
  const RemedyNameOf nameOf = [&](int remedy) { return data.materiaMedica.image.Name(remedy); };
  // Indexed by symptom number, with slot 0 unused. Symptoms beyond the questionnaire's count keep
  // page 0, and the second bound in the loop keeps a longer questionnaire from writing past the
  // end.
  std::vector<int> pageOf(kMaxSymptoms + 1, 0);
  for (int s = 1; s <= data.quest.SymptomCount() && s <= kMaxSymptoms; ++s)
    pageOf[static_cast<std::size_t>(s)] = data.quest.Place(s).page;
  const std::vector<double> probabilities = PosteriorTables(pictures, pageOf).Probabilities(profile);
  // Built for all three forms, because the CSV and JSON output take the column abbreviations from
  // it.
  const GridText text = MakeGridText(grid, data.quest, nameOf, kGridPrintLabelWidth, probabilities);
  if (options.json) {
    PrintJson(grid, text, data, probabilities);
  } else if (options.csv) {
    PrintCsv(grid, text, data, probabilities);
  } else {
    std::cout << Cp850ToUtf8(GridTitle()) << "\n\n";
    // The range from 0 to Columns() asks for every column in one piece, with no split by page
    // width.
    for (const std::string& line : GridLines(text, 0, text.Columns())) std::cout << Cp850ToUtf8(line) << '\n';
    std::cout << '\n';
    for (const std::string& line : GridLegend(text, 0, text.Columns())) std::cout << Cp850ToUtf8(line) << '\n';
  }
  return 0;
}

const CommandRegistration registration("repertorise", "Writes the repertorisation grid of one profile", Repertorise);

}  // namespace

}  // namespace vermol::tool
