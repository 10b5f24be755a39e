#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "dossier_probe.h"
#include "dossier_start.h"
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

struct Layout {
  const char* what;
  void (*layOut)(const TempDirectory&);
  const char* recovery;  // the message of a start-up that puts a lost "Dossiers.Vrm" back first
};

constexpr const char* kFromCopy = "Les dossiers ont ete repris de";
constexpr const char* kKeptAside = "Le fichier Dossiers.New etait incomplet.";
// What a power cut leaves of a first save: a sound start, the rest never written.
const std::vector<std::uint8_t> kTorn = [] {
  auto bytes = test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"});
  bytes.resize(30000);
  return bytes;
}();

// Whether some file under a dated name keeps the unfinished first save.
bool TornSaveKept(const TempDirectory& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Dossiers.New-", 0) == 0 && dir.Get(name) == kTorn) return true;
  }
  return false;
}

void LostFile(const TempDirectory& dir) {
  dir.Put("Dossiers.Bak", test::MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
}
void EmptiedFile(const TempDirectory& dir) {
  dir.Put("Dossiers.Vrm", {});
  LostFile(dir);
}
void EmptiedFileAndLeftover(const TempDirectory& dir) {
  EmptiedFile(dir);
  dir.Put("Dossiers.New", std::vector<std::uint8_t>(10, 'x'));
}
void UnfinishedFirstSave(const TempDirectory& dir) { dir.Put("Dossiers.New", kTorn); }

const Layout kLayouts[] = {
    {"two dossiers and a backup", test::LayOutTwoDossiers, nullptr},
    {"only the backup", LostFile, kFromCopy},
    {"an emptied file and the backup", EmptiedFile, kFromCopy},
    {"an emptied file, a leftover Dossiers.New and the backup", EmptiedFileAndLeftover, kFromCopy},
    {"only an unfinished first save", UnfinishedFirstSave, kKeptAside},
};

TEST(DossierCrash, AFreshStartAfterACrashAtAnyCallFindsEverySavedDossier) {
  for (const Layout& layout : kLayouts) {
    int calls = 0;
    {
      TempDirectory dir;
      layout.layOut(dir);
      PosixFileSystem posix(dir.Path());
      FaultFileSystem files(posix);
      ASSERT_EQ(RunSession(files, [](char) {}), 0) << layout.what;
      calls = files.Calls();
    }
    // The dossiers after the start-up, the first and the second save.
    std::vector<std::vector<std::uint8_t>> states;
    {
      TempDirectory dir;
      layout.layOut(dir);
      PosixFileSystem files(dir.Path());
      RunSession(files, [&](char) { states.push_back(*test::StoredDossiersOf(dir, "Dossiers.Vrm")); });
    }
    ASSERT_EQ(states.size(), 3u);
    for (const CrashKind kind : {CrashKind::kProcessKill, CrashKind::kPowerCutKeepNames, CrashKind::kPowerCutLoseNames}) {
      for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE(std::string(layout.what) + ", crash kind " + std::to_string(static_cast<int>(kind)) +
                     " at call " + std::to_string(k) + " of " + std::to_string(calls));
        TempDirectory dir;
        layout.layOut(dir);
        const std::string completed = CrashSessionAt(dir, k, kind);
        ASSERT_EQ(completed.find("no crash"), std::string::npos) << completed;
        test::DossierStart start(dir);
        start.Load();
        ASSERT_TRUE(start.file.managed) << start.FirstMessage();
        // A crash never loses "Dossiers.Vrm"; only a file lost before may need recovering.
        const std::vector<test::ShownMessage>& shown = start.sink.shown;
        if (!shown.empty()) {
          // Once the unfinished save is kept aside, the new file's own first save can be cut
          // short after its Dossiers.New is complete: that one is put back.
          const auto says = [&](const char* text) { return shown[0].formatted.find(text) != std::string::npos; };
          EXPECT_TRUE(layout.recovery != nullptr && completed.empty() && shown.size() == 1 &&
                      (says(layout.recovery) || (layout.recovery == kKeptAside && says(kFromCopy))))
              << shown[0].formatted;
        }
        if (layout.recovery == kKeptAside) {
          EXPECT_TRUE(TornSaveKept(dir)) << "the unfinished first save is gone";
        }
        // Saved is saved; what was being saved may or may not be there, but whole.
        const auto found = test::StoredDossiers(start.file.image);
        const std::size_t first = completed.empty() ? 0 : completed.size() - 1;
        EXPECT_TRUE(found == states[first] || (first + 1 < states.size() && found == states[first + 1]))
            << "completed '" << completed << "', " << start.file.image.Count() << " dossiers found";
        EXPECT_FALSE(dir.Has("Dossiers.New"));
      }
    }
  }
}

}  // namespace
}  // namespace vermol
