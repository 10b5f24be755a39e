// vermol-tool's commands on a data folder, run as a user runs them: the folder by default, a
// stored dossier in place of a profile, the names in the analysis's JSON, the import's form from
// the file's name, and output that could not be written.
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../records/record_file_fixtures.h"
#include "run_tool.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::TempDirectory;
using test::ToolRun;

// A shell line's exit code and what it wrote on standard output (its own redirections decide the
// rest).
ToolRun Shell(const std::string& line) {
  ToolRun run;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A data folder made from the sample data, holding the dossiers ALBA and BRUNO.
class DataFolder {
 public:
  DataFolder() {
    for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"})
      std::filesystem::copy_file(std::string(VERMOL_DATA_DIR) + "/" + name, dir / name);
    dir.Put("Dossiers.Vrm", test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
  }
  // The tool run in the folder (no --dir), its outputs kept apart.
  ToolRun Run(const std::string& arguments) const {
    ToolRun run = Shell("cd '" + dir.Path() + "' && '" VERMOL_TOOL "' " + arguments + " 2>'" + (dir / "err") + "'");
    run.err = test::FileText(dir / "err");
    return run;
  }
  TempDirectory dir;
};

// ALBA's grades in the editing form (record 1 of the fixture file).
std::string AlbaProfile() {
  const SymptomProfile grades = test::SampleProfile(2);
  std::string text;
  for (const std::int8_t grade : grades.grades) text += grade < 0 ? '-' : static_cast<char>('0' + grade);
  return text;
}

TEST(ToolCommands, ADossierStandsForItsProfileInTheCurrentFolder) {
  const DataFolder folder;
  const std::string profile = AlbaProfile();
  const struct {
    const char* what;
    std::string withDossier, withProfile;
  } cases[] = {
      {"analyse", "analyse --dossier ALBA", "analyse --profile " + profile},
      {"analyse, the name in other letters' case", "analyse --json --dossier alba", "analyse --json --profile " + profile},
      {"explain", "explain --remedy 1 --dossier ALBA", "explain --remedy 1 --profile " + profile},
      {"questions", "questions --count 3 --json --dossier=ALBA", "questions --count 3 --json --profile " + profile},
  };
  for (const auto& c : cases) {
    const ToolRun dossier = folder.Run(c.withDossier);
    const ToolRun given = folder.Run(c.withProfile);
    ASSERT_EQ(dossier.exitCode, 0) << c.what << ": " << dossier.err;
    EXPECT_EQ(dossier.err, "") << c.what;
    EXPECT_FALSE(dossier.out.empty()) << c.what;
    EXPECT_EQ(dossier.out, given.out) << c.what;
  }
  // The report is headed by the dossier's name unless --name gives another.
  const ToolRun report = folder.Run("report --dossier ALBA");
  ASSERT_EQ(report.exitCode, 0) << report.err;
  EXPECT_NE(report.out.find("ALBA"), std::string::npos);
  const ToolRun named = folder.Run("report --dossier ALBA --name 'Otra'");
  EXPECT_NE(named.out.find("OTRA"), std::string::npos);
  EXPECT_EQ(named.out.find("ALBA"), std::string::npos);
}

TEST(ToolCommands, ProfileRefusals) {
  const DataFolder folder;
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"analyse", "vermol-tool: --profile or --dossier is required\n"},
      {"report --dossier NADIE", "vermol-tool: --dossier: \"NADIE\" is not a stored dossier\n"},
      {"questions --dossier ALBA --profile " + AlbaProfile(), "--profile excludes --dossier"},
  };
  for (const auto& c : cases) {
    const ToolRun run = folder.Run(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
  // A folder without dossiers says so.
  folder.dir.Put("Dossiers.Vrm", {});
  std::filesystem::remove(folder.dir / "Dossiers.Vrm");
  const ToolRun none = folder.Run("analyse --dossier ALBA");
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("there is no Dossiers.Vrm"), std::string::npos) << none.err;
}

TEST(ToolCommands, JsonRankingNamesEachRemedy) {
  const DataFolder folder;
  const ToolRun run = folder.Run("analyse --json --profile " + AlbaProfile());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json ranked = nlohmann::json::parse(run.out).at("ranked");
  ASSERT_EQ(ranked.size(), 10u);
  const ToolRun list = folder.Run("mmh list");
  for (const nlohmann::json& entry : ranked) {
    ASSERT_EQ(entry.size(), 3u) << entry;
    char number[8];
    std::snprintf(number, sizeof number, "%3d  ", entry[0].get<int>());
    const std::string listed = std::string(number) + entry[1].get<std::string>() + " ";
    EXPECT_NE(list.out.find(listed), std::string::npos) << entry << " is not " << listed;
    EXPECT_TRUE(entry[2].is_number()) << entry;
  }
}

TEST(ToolCommands, ImportReadsTheFormOfTheFilesName) {
  const DataFolder folder;
  const std::string grades = [] {
    std::string text;
    for (int i = 1; i <= kMaxSymptoms; ++i) text += (i > 1 ? "," : "") + std::to_string(i % 10);
    return text;
  }();
  std::ofstream(folder.dir / "nuevos.CSV") << "name,date\nCARLA,2004-03-05 09:07:30," << grades << "\n";
  std::ofstream(folder.dir / "otro.json") << "[{\"name\": \"DORA\", \"grades\": [" << grades << "]}]";
  std::ofstream(folder.dir / "otro.txt") << "[{\"name\": \"ELSA\", \"grades\": [" << grades << "]}]";
  const struct {
    const char* arguments;
    int exitCode;
    const char* out;
  } cases[] = {
      {"dossiers import nuevos.CSV", 0, "1 dossier imported (0 replaced), 3 stored\n"},
      {"dossiers import otro.json", 0, "1 dossier imported (0 replaced), 4 stored\n"},
      {"dossiers import otro.txt", 0, "1 dossier imported (0 replaced), 5 stored\n"},
      {"dossiers import --format csv otro.json", 2, ""},
  };
  for (const auto& c : cases) {
    const ToolRun run = folder.Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
}

// stdout onto a full disk (/dev/full) or closed: the command must not end as if all was written.
TEST(ToolCommands, OutputThatCannotBeWrittenFailsWithAReason) {
  const DataFolder folder;
  const std::string profile = " --profile " + AlbaProfile();
  const char* const commands[] = {"dossiers export", "dossiers export --format csv", "dossiers list", "mmh list",
                                  "mmh export", "--help", "--version"};
  const std::string profiled[] = {"analyse", "analyse --json", "report", "questions", "explain --remedy 1"};
  std::vector<std::string> all(std::begin(commands), std::end(commands));
  for (const std::string& c : profiled) all.push_back(c + profile);
  for (const std::string& command : all) {
    for (const auto& [target, reason] : {std::pair<std::string, std::string>{">/dev/full", "No space left on device"},
                                         {">&-", "Bad file descriptor"}}) {
      const ToolRun run = folder.Run(command + " " + target);
      EXPECT_EQ(run.exitCode, 1) << command << " " << target;
      EXPECT_EQ(run.err, "vermol-tool: standard output could not be written: " + reason + "; what it holds is incomplete\n")
          << command << " " << target;
    }
  }
}

// The refusals are one line each, the program's message about a file folded into it.
TEST(ToolCommands, ARefusalIsOneLine) {
  const DataFolder folder;
  folder.dir.Put("MMH.Vrm", std::vector<std::uint8_t>(100, 'x'));
  for (const char* command : {"mmh list", "analyse --dossier ALBA"}) {
    const ToolRun run = folder.Run(command);
    EXPECT_EQ(run.exitCode, 2) << command;
    ASSERT_FALSE(run.err.empty()) << command;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << command << ": " << run.err;
    EXPECT_EQ(run.err.rfind("vermol-tool: ", 0), 0u) << command << ": " << run.err;
  }
}

TEST(ToolCommands, InitSaysWhyAFolderCannotBeMade) {
  TempDirectory dir;
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  std::filesystem::create_directory(dir / "closed");
  std::filesystem::permissions(dir / "closed", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  // The sample data beside it, where nobody too can read them (the build tree may lie in a folder
  // only its owner can enter).
  std::filesystem::create_directory(dir / "sample");
  for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"})
    std::filesystem::copy_file(std::string(VERMOL_DATA_DIR) + "/" + name, dir / ("sample/" + std::string(name)));
  // The superuser passes every permission: the command then runs as nobody.
  const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const ToolRun run = Shell(as + "'" VERMOL_TOOL "' init --from '" + (dir / "sample") + "' '" +
                            (dir / "closed/consultas") + "' 2>&1");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.out.find("cannot be made a folder: Permission denied"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vermol
