// vermol-tool init: a practitioner's data folder made from the sample data, found beside the
// build, in an installation (wherever it was moved), or where --from says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_tool.h"
#include "temp_directory.h"

namespace vermol {
namespace {

namespace fs = std::filesystem;
using test::FileText;
using test::TempDirectory;
using test::ToolRun;

// The tests rely on this being the complete set: the first one expects exactly four entries in a
// new folder, and the refusal test takes each name in turn as the file already there.
const char* const kSampleFiles[] = {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"};

// The tool at another place: a second name for the built one (a copy where links cannot be made).
void PlaceTool(const fs::path& at) {
  // Neither a link nor a copy makes missing parent folders, so bin has to exist first.
  fs::create_directories(at.parent_path());
  std::error_code error;
  // A hard link has a path of its own. A symbolic link would not do, since the tool looks beside
  // its real place and would be led back to the build. The error_code form reports failure instead
  // of throwing, which lets the copy below take over; if the copy fails too, it throws and the
  // test fails.
  fs::create_hard_link(VERMOL_TOOL, at, error);
  if (error) fs::copy_file(VERMOL_TOOL, at);
}

// The arguments pass through a shell, so callers put paths in single quotes. The two output files
// lie directly in scratch, which is why the tests give init a subfolder as its target and count
// entries there.
ToolRun RunInit(const std::string& tool, const std::string& arguments, const TempDirectory& scratch) {
  return test::RunToolToFiles("init " + arguments, scratch / "out", scratch / "err", tool);
}

// Compares contents, not just names, and goes on after a difference so that each differing file is
// reported by name.
void ExpectSampleData(const fs::path& folder) {
  for (const char* name : kSampleFiles)
    EXPECT_EQ(FileText(folder / name), FileText(fs::path(VERMOL_DATA_DIR) / name)) << name;
}

TEST(InitCommand, MakesTheFolderAndItsParentsFromTheSampleDataBesideTheBuild) {
  TempDirectory dir;
  // Neither practice nor practice/2025 exists yet, so the run has to make two levels.
  const std::string target = dir / "practice/2025";
  const ToolRun run = RunInit(VERMOL_TOOL, "'" + target + "'", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ExpectSampleData(target);
  EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 4) << "no dossier file is made";
  EXPECT_NE(run.out.find("Made \"" + target + "\" with QUEST-es.Txt, INDEX-es.Txt, Passage7.Dta and MMH.Vrm"),
            std::string::npos) << run.out;
  EXPECT_NE(run.out.find("not clinical knowledge"), std::string::npos) << run.out;
}

TEST(InitCommand, FindsTheSampleDataOfAnInstallationWhereverItWasMoved) {
  TempDirectory dir;
  // The tree lies under a temporary folder, so a path fixed when the tool was built could not lead
  // to its share/vermol.
  const fs::path root = fs::path(dir.Path()) / "stage/usr";
  PlaceTool(root / "bin/vermol-tool");
  fs::create_directories(root / "share/vermol");
  for (const char* name : kSampleFiles) fs::copy_file(fs::path(VERMOL_DATA_DIR) / name, root / "share/vermol" / name);
  // Started through a link elsewhere, the tool still looks beside its real place.
  fs::create_symlink(root / "bin/vermol-tool", dir / "vermol-tool");
  // The link lies in dir itself, which has no sample data beside it; success depends on following
  // the link to stage/usr/bin.
  const ToolRun run = RunInit(dir / "vermol-tool", "'" + (dir / "mine") + "'", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectSampleData(dir / "mine");
  // The folder named in the message shows that the copy under stage was used and not the build's
  // own sample data, whose contents are the same.
  EXPECT_NE(run.out.find("from \"" + (root / "share/vermol").string() + "\""), std::string::npos) << run.out;
}

TEST(InitCommand, SaysWhereItLookedWhenNoSampleDataAreFoundAndTakesThemFromElsewhere) {
  TempDirectory dir;
  const fs::path tool = fs::path(dir.Path()) / "bin/vermol-tool";
  PlaceTool(tool);
  // The tool is dir/bin/vermol-tool, so its two candidates are dir/share/vermol and dir/bin/data.
  // Neither was made.
  ToolRun run = RunInit(tool, "'" + (dir / "mine") + "'", dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("the sample data are neither in \"" + (dir / "share/vermol") + "\" nor in \"" +
                         (dir / "bin/data") + "\"; --from DIR names their folder"),
            std::string::npos) << run.err;
  // The sample data must be found before the target is made, or a failed run would leave an empty
  // folder behind.
  EXPECT_FALSE(dir.Has("mine"));
  run = RunInit(tool, "--from '" + std::string(VERMOL_DATA_DIR) + "' '" + (dir / "mine") + "'", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectSampleData(dir / "mine");
  // This folder exists, but none of the four files lies directly in it; the copies made above are
  // one level down, in mine.
  run = RunInit(tool, "--from '" + dir.Path() + "' '" + (dir / "other") + "'", dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("does not hold the four sample files"), std::string::npos) << run.err;
}

TEST(InitCommand, WritesNothingWhenOneOfTheFilesIsThereAndLeavesDossiersAlone) {
  // Each name has a run of its own because a tool that checked while copying would pass for the
  // first file and fail for the last: with MMH.Vrm present it would already have written three
  // files, leaving five entries instead of two.
  for (const char* present : kSampleFiles) {
    TempDirectory dir;
    const std::string target = dir / "mine";
    fs::create_directories(target);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // tool starts.
    std::ofstream(target + "/" + present) << "mine";
    std::ofstream(target + "/Dossiers.Vrm") << "dossiers";
    const ToolRun run = RunInit(VERMOL_TOOL, "'" + target + "'", dir);
    EXPECT_EQ(run.exitCode, 2) << present;
    EXPECT_NE(run.err.find(std::string("already has ") + present), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    // The two entries are the file put there and Dossiers.Vrm.
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 2) << present;
    EXPECT_EQ(FileText(target + "/" + present), "mine");
    EXPECT_EQ(FileText(target + "/Dossiers.Vrm"), "dossiers");
  }
}

TEST(InitCommand, NeverWritesThroughALinkNorIntoAFile) {
  TempDirectory dir;
  const std::string target = dir / "mine";
  fs::create_directories(target);
  // A check that follows links would call this name absent, so the refusal below shows that the
  // link itself counts as a file already there.
  fs::create_symlink(dir / "elsewhere", target + "/MMH.Vrm");  // dangling: creating it would write elsewhere
  ToolRun run = RunInit(VERMOL_TOOL, "'" + target + "'", dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("already has MMH.Vrm"), std::string::npos) << run.err;
  EXPECT_FALSE(dir.Has("elsewhere"));
  // Here the target itself is a regular file, which must be refused with its contents kept.
  std::ofstream(dir / "plain") << "x";
  run = RunInit(VERMOL_TOOL, "'" + (dir / "plain") + "'", dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("cannot be made a folder"), std::string::npos) << run.err;
  EXPECT_EQ(FileText(dir / "plain"), "x");
}

}  // namespace
}  // namespace vermol
