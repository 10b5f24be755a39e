#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dossier_probe.h"
#include "platform/fault_file_system.h"
#include "record_file_fixtures.h"

namespace vermol {
namespace {

using test::TempDirectory;

const std::vector<std::string> kTracked = {"Dossiers.Vrm", "Dossiers.Bak", "Dossiers.New", "Effacez.moi"};



// A start-up and two saves of one more dossier each; `done` hears of each one that completed:
// 'L' for the load, then '1' and '2'. The result is the number of file calls.
int RunSession(FileSystem& files, const std::function<void(char)>& done) {
  test::RecordingSink sink;
  DossierFile file;
  LoadDossierFile(file, files, sink);
  if (!file.managed) return -1;
  done('L');
  for (const char* name : {"CARLA", "DIANA"}) {
    test::AppendDossier(file, name);
    SaveDossierFile(file, files);
    if (file.changed) return -1;
    done(name[0] == 'C' ? '1' : '2');
  }
  ReleaseDossierFile(file, files);
  return 0;
}

// Runs the session in a child that dies at call k; the result is what had completed by then.
std::string CrashSessionAt(const TempDirectory& dir, int k, CrashKind kind) {
  int channel[2];
  if (::pipe(channel) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    PosixFileSystem posix(dir.Path());
    FaultFileSystem files(posix);
    files.TrackDurability(kTracked);
    files.CrashAt(k, kind);
    RunSession(files, [&](char step) { (void)!::write(channel[1], &step, 1); });
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string completed;
  char step;
  while (::read(channel[0], &step, 1) == 1) completed += step;
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != FaultFileSystem::kCrashExitCode) completed += " (no crash)";
  return completed;
}

TEST(DossierCrash, AFreshStartAfterACrashAtAnyCallFindsEverySavedDossier) {
  int calls = 0;
  {
    TempDirectory dir;
    test::LayOutTwoDossiers(dir);
    PosixFileSystem posix(dir.Path());
    FaultFileSystem files(posix);
    ASSERT_EQ(RunSession(files, [](char) {}), 0);
    calls = files.Calls();
  }
  // The dossiers after the start-up, the first and the second save.
  std::vector<std::vector<std::uint8_t>> states;
  {
    TempDirectory dir;
    test::LayOutTwoDossiers(dir);
    PosixFileSystem files(dir.Path());
    RunSession(files, [&](char) { states.push_back(*test::StoredDossiersOf(dir, "Dossiers.Vrm")); });
  }
  ASSERT_EQ(states.size(), 3u);
  for (const CrashKind kind : {CrashKind::kProcessKill, CrashKind::kPowerCutKeepNames, CrashKind::kPowerCutLoseNames}) {
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE("crash kind " + std::to_string(static_cast<int>(kind)) + " at call " + std::to_string(k) +
                   " of " + std::to_string(calls));
      TempDirectory dir;
      test::LayOutTwoDossiers(dir);
      const std::string completed = CrashSessionAt(dir, k, kind);
      ASSERT_EQ(completed.find("no crash"), std::string::npos) << completed;
      PosixFileSystem files(dir.Path());
      test::RecordingSink sink;
      DossierFile file;
      LoadDossierFile(file, files, sink);
      ASSERT_TRUE(file.managed) << (sink.shown.empty() ? "" : sink.shown[0].text);
      EXPECT_TRUE(sink.shown.empty()) << "Dossiers.Vrm had to be recovered: " << sink.shown[0].text;
      // Saved is saved; what was being saved may or may not be there, but whole.
      const auto found = test::StoredDossiers(file.image);
      const std::size_t saved = completed.size();  // 0: before the start-up completed
      const std::size_t first = saved == 0 ? 0 : saved - 1;
      bool matches = false;
      for (std::size_t s = first; s < states.size() && s <= first + 1; ++s) matches = matches || found == states[s];
      EXPECT_TRUE(matches) << "completed '" << completed << "', " << file.image.Count() << " dossiers found";
      EXPECT_FALSE(dir.Has("Dossiers.New"));
      ReleaseDossierFile(file, files);
    }
  }
}

}  // namespace
}  // namespace vermol
