// vermol-tool repertorise on the sample data: the JSON's totals agree with its own rows and with
// the remedies' pictures, the text and CSV carry the same grid, a stored dossier gives what its
// profile gives, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "message_sink_doubles.h"
#include "platform/system/posix_file_system.h"
#include "records/materia_medica_file.h"
#include "reports/repertorisation_text.h"
#include "run_tool.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::ToolRun;

// Both constants here are built before any test runs, in the order they stand, so kPatient can
// call Profile during start-up.
const std::string kDir = std::string("--dir ") + VERMOL_DATA_DIR;

// Starts with kMaxSymptoms dashes, a dash meaning no answer, and writes the digit for symptom s at
// index s - 1, so {60, 7} puts '7' at index 59. Nothing is checked: s must lie in 1 to
// kMaxSymptoms and g in 0 to 9 to stay one digit inside the string.
std::string Profile(const std::vector<std::pair<int, int>>& grades) {
  std::string text(kMaxSymptoms, '-');
  for (const auto& [s, g] : grades) text[static_cast<std::size_t>(s - 1)] = static_cast<char>('0' + g);
  return text;
}

// Some present, one denied.
const std::string kPatient = Profile({{1, 8}, {60, 7}, {100, 6}, {160, 9}, {3, 4}, {20, 0}});

// Standard error is merged into the output, so run.out also holds the message of a refused call.
ToolRun Repertorise(const std::string& arguments) { return test::RunToolCommand("repertorise " + arguments + " 2>&1"); }

// Loads the remedies' pictures straight from the data directory and recomputes each column's
// totals from the printed rows, so a wrong cell and a wrong total both show up.
TEST(RepertoriseTool, TheJsonTotalsAreTheSumsOfItsRowsOverTheRemediesPictures) {
  const ToolRun run = Repertorise(kDir + " --profile " + kPatient + " --json");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const nlohmann::json grid = nlohmann::json::parse(run.out);
  const auto& columns = grid["columns"];
  const auto& rows = grid["rows"];
  ASSERT_GE(columns.size(), 10u);
  ASSERT_LE(columns.size(), 14u);
  PosixFileSystem files(VERMOL_DATA_DIR);
  test::RecordingSink sink;
  MateriaMedicaFile materiaMedica;
  LoadMateriaMedicaFile(materiaMedica, files, sink);

  // One above the highest grade, 9, so the first present row passes whatever its grade.
  int previousPatient = 10;
  bool denied = false;
  for (const auto& row : rows) {
    // Present rows strongest first, then the denied ones.
    const int patient = row["patient"];
    // A denied row carries grade 0 for the patient; after the first of them no present row may
    // follow.
    if (row["denied"]) {
      denied = true;
      EXPECT_EQ(patient, 0);
    } else {
      EXPECT_FALSE(denied) << "a present row after a denied one";
      EXPECT_LE(patient, previousPatient);
      previousPatient = patient;
    }
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const auto& column = columns[c];
    SCOPED_TRACE(column["name"].get<std::string>());
    // An ordinary column's place is its position counted from 1, so c = 0 has place 1; an extra
    // column has place 0.
    EXPECT_EQ(column["place"], column["extra"] ? 0 : static_cast<int>(c) + 1);
    if (column["extra"]) {
      // An extra column must rank fifth or better by weighted place.
      EXPECT_LE(column["placeWeighted"].get<int>(), 5);
    }
    const SymptomProfile picture = materiaMedica.image.Profile(column["remedy"]);
    int covered = 0, sum = 0;
    for (const auto& row : rows) {
      const int grade = row["grades"][c];
      // A picture's negative value is shown as 0 in the grid, so -1 and 0 give the same cell.
      EXPECT_EQ(grade, std::max<int>(picture[row["symptom"].get<int>()], 0));
      // Denied rows have their cells compared above but add nothing to the covered count or the
      // sum.
      if (!row["denied"] && grade > 0) {
        ++covered;
        sum += grade;
      }
    }
    EXPECT_EQ(column["covered"], covered);
    EXPECT_EQ(column["sum"], sum);
  }
  EXPECT_TRUE(denied) << "the denied symptom, or one the rules derive, is a row";
}

// The JSON run supplies the row count and the probabilities that the text and the CSV are measured
// against.
TEST(RepertoriseTool, TextCsvAndADossierCarryTheSameGrid) {
  const ToolRun text = Repertorise(kDir + " --profile " + kPatient);
  const ToolRun csv = Repertorise(kDir + " --profile " + kPatient + " --csv");
  const ToolRun json = Repertorise(kDir + " --profile " + kPatient + " --json");
  ASSERT_EQ(text.exitCode, 0) << text.out;
  ASSERT_EQ(csv.exitCode, 0) << csv.out;
  const std::size_t rows = nlohmann::json::parse(json.out)["rows"].size();
  // With start position 0, rfind can match only at the beginning, so a result of 0 means the
  // output starts with this text.
  EXPECT_EQ(text.out.rfind("-=- Repertorizaci\xC3\xB3n -=-\n\nPuesto en el an\xC3\xA1lisis", 0), 0u) << text.out;
  EXPECT_NE(text.out.find("\nSuma ponderada "), std::string::npos);
  // Head, places, one line per row, six totals, the probability.
  EXPECT_EQ(static_cast<std::size_t>(std::count(csv.out.begin(), csv.out.end(), '\n')), 2 + rows + 6 + 1);
  // The symptom and patient fields stay empty on this line; only the text field and the columns
  // are filled.
  EXPECT_NE(csv.out.find("\n,probability,,"), std::string::npos) << csv.out;
  // The text's probability row shows each column's probability as the window rounds it.
  const auto columns = nlohmann::json::parse(json.out)["columns"];
  std::string shown;
  double total = 0;
  for (const auto& column : columns) {
    const double probability = column["probability"];
    EXPECT_GE(probability, 0);
    total += probability;
    shown += GridProbabilityCell(probability);
  }
  // The small allowance absorbs rounding errors from adding doubles.
  EXPECT_LE(total, 1 + 1e-9) << "the columns are some of the remedies";
  // The printed line carries no trailing blanks, so they are cut here too. The line ends on both
  // sides of the search below then make it match the whole row.
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_NE(text.out.find("\nProbabilidad              " + shown + "\n"), std::string::npos) << text.out;
  EXPECT_EQ(csv.out.rfind("symptom,text,patient,", 0), 0u);

  // The import writes its dossier below, so it works on a temporary directory and the sample data
  // stays as it was.
  test::TempDirectory dir;
  for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"}) {
    std::filesystem::copy_file(std::filesystem::path(VERMOL_DATA_DIR) / name, dir / name);
  }
  std::string grades;
  // Each grade brings its own leading comma because it follows the date field: "8-4" becomes
  // ",8,-1,4".
  for (char c : kPatient) grades += c == '-' ? std::string(",-1") : "," + std::string(1, c);
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the import reads it.
  std::ofstream(dir / "case.csv") << "name,date" << [] {
    std::string head;
    for (int s = 1; s <= kMaxSymptoms; ++s) head += ",s" + std::to_string(s);
    return head;
  }() << "\nLUCIA,2004-03-05 09:07:00" << grades << "\n";
  ASSERT_EQ(test::RunToolCommand("dossiers import --format csv " + (dir / "case.csv") + " --dir " + dir.Path() +
                                 " >/dev/null 2>&1").exitCode, 0);
  // The name is stored as LUCIA and asked for in lower case, so the lookup must ignore case.
  const ToolRun dossier = Repertorise("--dir " + dir.Path() + " --dossier lucia");
  EXPECT_EQ(dossier.exitCode, 0) << dossier.out;
  // The profile run knew no name or date, so equality also shows that the dossier's own are not
  // printed.
  EXPECT_EQ(dossier.out, text.out);
  const ToolRun unknown = Repertorise("--dir " + dir.Path() + " --dossier nadie");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.out, "vermol-tool: --dossier \"nadie\": no such dossier in \"" + dir.Path() + "\"\n");
}

// In order: no patient at all, two sources for the patient, two output formats, a profile one
// character short, a directory that does not exist, and an unknown option.
TEST(RepertoriseTool, RefusesWhatItCannotUse) {
  const std::string profile = " --profile " + kPatient;
  for (const std::string& arguments : {kDir, kDir + profile + " --dossier ANA", kDir + profile + " --json --csv",
                                       kDir + " --profile " + std::string(277, '-'),
                                       "--dir /nonexistent-vermol" + profile, kDir + profile + " --extra"}) {
    const ToolRun run = Repertorise(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_EQ(run.out.rfind("vermol-tool: ", 0), 0u) << arguments << "\n" << run.out;
    // Exactly one line end means the reason stands on a single line with no usage text after it.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << arguments << "\n" << run.out;
  }
}

}  // namespace
}  // namespace vermol
