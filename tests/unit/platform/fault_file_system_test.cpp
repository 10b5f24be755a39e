/*
 * A FaultFileSystem wraps a real file system on a temporary directory and makes a chosen call fail
 * or crash. Failures are judged in the test process by the returned codes and the trace. A crash
 * ends its process, so those steps run in a forked child and the parent then reads what is left in
 * the directory. The fault must be set before the calls it is meant to hit, since calls are
 * counted as they come.
 */
#include "platform/system/fault_file_system.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/posix_file_system.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::TempDirectory;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Creates `name` with `text`, flushing it when asked; the result is the first failing code.
DosError WriteFile(FileSystem& files, std::string_view name, std::string_view text, bool flush) {
  FileSystem::Handle handle = -1;
  if (const DosError code = files.Open(name, OpenMode::kCreate, handle)) return code;
  DosError code = files.Write(handle, Bytes(text));
  if (code == dos::kOk && flush) code = files.Sync(handle);
  // The file is closed even after a failed write or flush, and the earlier code wins over the one
  // from closing.
  const DosError closed = files.Close(handle);
  return code != dos::kOk ? code : closed;
}

TEST(FaultFileSystem, FailsTheChosenCallOnlyAndPassesTheOthersThrough) {
  // In the first case the second Write belongs to b, which is entry 5. In the second, any call
  // counts: file a uses three, so the fourth is b's Open. In the third, sticky keeps failing each
  // Open from the second on.
  const struct {
    std::optional<FileOp> op;
    int k;
    bool sticky;
    std::vector<DosError> expected;  // Open, Write, Close of three files in turn
  } cases[] = {
      {FileOp::kWrite, 2, false, {0, 0, 0, 0, 101, 0, 0, 0, 0}},
      {std::nullopt, 4, false, {0, 0, 0, 101, 0, 0, 0, 0, 0}},
      {FileOp::kOpen, 2, true, {0, 0, 0, 101, 0, 0, 101, 0, 0}},
  };
  for (const auto& c : cases) {
    TempDirectory dir;
    PosixFileSystem posix(dir.Path());
    FaultFileSystem files(posix);
    files.FailCall(c.op, c.k, dos::kDiskFull, c.sticky);
    std::vector<DosError> got;
    for (const char* name : {"a", "b", "c"}) {
      FileSystem::Handle handle = -1;
      got.push_back(files.Open(name, OpenMode::kCreate, handle));
      // After a failed Open the other two calls are skipped, but a 0 is still noted so that each
      // file fills three entries.
      got.push_back(handle < 0 ? DosError{0} : files.Write(handle, Bytes("x")));
      got.push_back(handle < 0 ? DosError{0} : files.Close(handle));
    }
    EXPECT_EQ(got, c.expected) << (c.op ? FileOpName(*c.op) : "any") << " " << c.k;
  }
}

TEST(FaultFileSystem, TracesEveryCallWithItsResult) {
  TempDirectory dir;
  PosixFileSystem posix(dir.Path());
  FaultFileSystem files(posix);
  files.FailCall(FileOp::kRename, 1, dos::kAccessDenied);
  EXPECT_EQ(files.Rename("a", "b"), dos::kAccessDenied);
  EXPECT_EQ(files.Erase("a"), dos::kFileNotFound);
  // The first code is the injected one; the second is the real answer of an empty directory,
  // passed through.
  EXPECT_EQ(files.Trace(), (std::vector<std::string>{"Rename a -> 5", "Erase a -> 2"}));
  EXPECT_EQ(files.Calls(), 2);
}

// Runs `steps` in a child that crashes at call k; the result is the child's exit code.
template <typename Steps>
int RunUntilCrash(const TempDirectory& dir, int k, CrashKind kind, Steps steps) {
  const pid_t child = ::fork();
  if (child == 0) {
    PosixFileSystem posix(dir.Path());
    FaultFileSystem files(posix);
    files.TrackDurability({"old", "new"});
    files.CrashAt(k, kind);
    // Steps that finish without a crash reach _exit(0), which stops the child from running on into
    // the parent's tests.
    steps(files);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FaultFileSystem, APowerCutLosesWhatWasNotFlushed) {
  // An empty string means the name survived without its content, and nullopt that the name is
  // gone. Losing names undoes both the creation and the erasure unless the directory was flushed
  // too.
  const struct {
    CrashKind kind;
    bool flushFile;
    bool flushDirectory;
    std::optional<std::string> old, fresh;  // what survives under each name
  } cases[] = {
      {CrashKind::kProcessKill, false, false, std::nullopt, "fresh"},
      {CrashKind::kPowerCutKeepNames, false, false, std::nullopt, ""},
      {CrashKind::kPowerCutKeepNames, true, false, std::nullopt, "fresh"},
      {CrashKind::kPowerCutLoseNames, true, false, "before", std::nullopt},
      {CrashKind::kPowerCutLoseNames, true, true, std::nullopt, "fresh"},
  };
  for (const auto& c : cases) {
    TempDirectory dir;
    dir.Put("old", Bytes("before"));
    const int code = RunUntilCrash(dir, 100, c.kind, [&](FileSystem& files) {
      WriteFile(files, "new", "fresh", c.flushFile);
      files.Erase("old");
      if (c.flushDirectory) files.SyncDirectory();
      // The steps above make only 4 to 6 calls, so these fill up the count until call 100 is
      // surely reached.
      for (int i = 0; i < 100; ++i) files.Exists("old");
    });
    EXPECT_EQ(code, FaultFileSystem::kCrashExitCode);
    const auto asText = [](const std::optional<std::vector<std::uint8_t>>& bytes) {
      return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    };
    EXPECT_EQ(asText(dir.Get("old")), c.old) << static_cast<int>(c.kind) << c.flushFile << c.flushDirectory;
    EXPECT_EQ(asText(dir.Get("new")), c.fresh) << static_cast<int>(c.kind) << c.flushFile << c.flushDirectory;
  }
}

}  // namespace
}  // namespace vermol
