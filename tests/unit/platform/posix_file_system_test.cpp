/*
 * File operations inside one directory are run against real files, and their results are checked
 * as DOS error codes. Open, or LockDirectory for the lock, fills a handle that the later calls
 * need and Close gives up. The files are prepared and inspected through TempDirectory and
 * std::filesystem, so an error in the class under test cannot hide itself. Refused calls are also
 * checked for what they must leave untouched: the old content, the permissions and files outside
 * the directory.
 */
#include "platform/system/posix_file_system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "platform/system/clock.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::TempDirectory;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(DosErrorFromErrno, MapsTheCodesTheRecordFilesBranchOn) {
  // Several causes share one code: EACCES, EPERM and EEXIST all become 5, so a caller cannot tell
  // a forbidden file from a name already taken.
  const struct {
    int error;
    DosError code;
  } cases[] = {
      {0, dos::kOk},          {ENOENT, 2},  {EACCES, 5}, {EPERM, 5},  {EEXIST, 5},
      {EROFS, 19},            {ENOSPC, 101}, {EDQUOT, 101}, {EMFILE, 4}, {ENFILE, 4},
      {ENOTDIR, 3},           {EBADF, 6},    {EWOULDBLOCK, 33}, {EIO, 31},
  };
  for (const auto& c : cases) EXPECT_EQ(DosErrorFromErrno(c.error), c.code) << "errno " << c.error;
}

TEST(PosixFileSystem, ReadsExactBlocksAndReportsAShortReadAsCode100) {
  TempDirectory dir;
  dir.Put("ten", Bytes("0123456789"));
  PosixFileSystem files(dir.Path());
  FileSystem::Handle handle = -1;
  ASSERT_EQ(files.Open("ten", OpenMode::kRead, handle), dos::kOk);
  std::vector<std::uint8_t> block(4);
  EXPECT_EQ(files.Read(handle, block), dos::kOk);
  EXPECT_EQ(block, Bytes("0123"));
  std::vector<std::uint8_t> rest(20);
  // The handle keeps its position: 4 of the 10 bytes are gone, so only 6 are left for a request of
  // 20.
  EXPECT_EQ(files.Read(handle, rest), dos::kReadPastEnd);
  EXPECT_EQ(files.Close(handle), dos::kOk);

  ASSERT_EQ(files.Open("ten", OpenMode::kReadWrite, handle), dos::kOk);
  std::vector<std::uint8_t> piece(6);
  std::size_t got = 0;
  EXPECT_EQ(files.ReadSome(handle, piece, got), dos::kOk);
  EXPECT_EQ(got, 6u);
  std::vector<std::uint8_t> all;
  // ReadAll goes from the current position to the end, not from the start: after 6 bytes it gives
  // the last 4.
  EXPECT_EQ(files.ReadAll(handle, all), dos::kOk);
  EXPECT_EQ(all, Bytes("6789"));
  // Unlike Read, ReadSome treats the end of the file as success with a count of 0.
  EXPECT_EQ(files.ReadSome(handle, piece, got), dos::kOk);
  EXPECT_EQ(got, 0u) << "at the end";
  EXPECT_EQ(files.Close(handle), dos::kOk);
}

TEST(PosixFileSystem, OpeningFailsWithTheDosCodeOfTheCause) {
  TempDirectory dir;
  fs::create_directory(dir / "folder");
  // Only regular files are data files: a pipe nobody writes would wait forever, a device would
  // be read or truncated without end.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Links reach device files without the rights needed to create one, and show that the type is
  // judged after the link is followed.
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink("/dev/null", dir / "null");
  PosixFileSystem files(dir.Path());
  const struct {
    const char* name;
    OpenMode mode;
    DosError code;
  } cases[] = {
      {"missing", OpenMode::kRead, dos::kFileNotFound},
      {"missing", OpenMode::kReadWrite, dos::kFileNotFound},
      {"nowhere/file", OpenMode::kCreate, dos::kFileNotFound},
      {"folder", OpenMode::kReadWrite, dos::kAccessDenied},
      {"folder", OpenMode::kRead, dos::kAccessDenied},
      {"fifo", OpenMode::kRead, dos::kAccessDenied},
      {"fifo", OpenMode::kReadWrite, dos::kAccessDenied},
      {"fifo", OpenMode::kCreate, dos::kAccessDenied},
      {"zero", OpenMode::kRead, dos::kAccessDenied},
      {"null", OpenMode::kCreate, dos::kAccessDenied},
  };
  for (const auto& c : cases) {
    // Starts as a value that is not -1, to prove that a failed Open resets it.
    FileSystem::Handle handle = 7;
    EXPECT_EQ(files.Open(c.name, c.mode, handle), c.code) << c.name;
    EXPECT_EQ(handle, -1) << c.name;
  }
  // Here the base directory itself is missing, which gives path not found; a missing folder inside
  // the name gave file not found above.
  PosixFileSystem nowhere(dir / "no-such-directory");
  FileSystem::Handle handle = -1;
  EXPECT_EQ(nowhere.Open("x", OpenMode::kCreate, handle), dos::kPathNotFound);
  EXPECT_EQ(nowhere.SyncDirectory(), dos::kPathNotFound);
}

TEST(PosixFileSystem, CreatesPrivateFilesAndTruncatesExistingOnes) {
  TempDirectory dir;
  dir.Put("old", Bytes("a long old content"));
  PosixFileSystem files(dir.Path());
  // The old content is longer than the new, so a file that was not truncated would show a leftover
  // tail.
  for (const char* name : {"new", "old"}) {
    FileSystem::Handle handle = -1;
    ASSERT_EQ(files.Open(name, OpenMode::kCreate, handle), dos::kOk);
    EXPECT_EQ(files.Write(handle, Bytes("fresh")), dos::kOk);
    EXPECT_EQ(files.Sync(handle), dos::kOk);
    EXPECT_EQ(files.Close(handle), dos::kOk);
    EXPECT_EQ(dir.Get(name), Bytes("fresh")) << name;
  }
  EXPECT_EQ(dir.Permissions("new"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PosixFileSystem, CreatingANewFileNeverReusesANameNorFollowsALink) {
  TempDirectory dir;
  TempDirectory elsewhere;
  dir.Put("old", Bytes("kept"));
  elsewhere.Put("target", Bytes("outside"));
  fs::create_symlink(elsewhere / "target", dir / "link");
  // The hardest case: a create that followed this link would succeed and make a file outside the
  // directory.
  fs::create_symlink(elsewhere / "absent", dir / "dangling");
  PosixFileSystem files(dir.Path());
  FileSystem::Handle handle = -1;
  for (const char* name : {"old", "link", "dangling"}) {
    EXPECT_EQ(files.Open(name, OpenMode::kCreateNew, handle), dos::kAccessDenied) << name;
  }
  EXPECT_EQ(dir.Get("old"), Bytes("kept"));
  EXPECT_EQ(elsewhere.Get("target"), Bytes("outside"));
  EXPECT_FALSE(elsewhere.Has("absent"));

  ASSERT_EQ(files.Open("new", OpenMode::kCreateNew, handle), dos::kOk);
  EXPECT_EQ(files.Write(handle, Bytes("fresh")), dos::kOk);
  EXPECT_EQ(files.Close(handle), dos::kOk);
  EXPECT_EQ(dir.Get("new"), Bytes("fresh"));
  EXPECT_EQ(dir.Permissions("new"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PosixFileSystem, RenameRefusesAnExistingTargetWhileReplaceOverwritesIt) {
  TempDirectory dir;
  dir.Put("a", Bytes("A"));
  dir.Put("b", Bytes("B"));
  PosixFileSystem files(dir.Path());
  // The POSIX rename call would silently replace b, so the refusal has to be made on purpose, and
  // both files must keep their content.
  EXPECT_EQ(files.Rename("a", "b"), dos::kAccessDenied);
  EXPECT_EQ(dir.Get("a"), Bytes("A"));
  EXPECT_EQ(dir.Get("b"), Bytes("B"));
  EXPECT_EQ(files.Rename("missing", "c"), dos::kFileNotFound);
  EXPECT_EQ(files.Rename("a", "c"), dos::kOk);
  EXPECT_FALSE(files.Exists("a"));
  EXPECT_EQ(dir.Get("c"), Bytes("A"));
  // Replace is the call for overwriting: b takes the content of c, and the name c disappears.
  EXPECT_EQ(files.Replace("c", "b"), dos::kOk);
  EXPECT_EQ(dir.Get("b"), Bytes("A"));
  EXPECT_FALSE(files.Exists("c"));
  EXPECT_EQ(files.SyncDirectory(), dos::kOk);
}

TEST(PosixFileSystem, LinkGivesASecondNameAndRefusesAnExistingOne) {
  TempDirectory dir;
  dir.Put("a", Bytes("A"));
  dir.Put("b", Bytes("B"));
  PosixFileSystem files(dir.Path());
  EXPECT_EQ(files.Link("a", "b"), dos::kAccessDenied);
  EXPECT_EQ(files.Link("missing", "c"), dos::kFileNotFound);
  EXPECT_EQ(files.Link("a", "c"), dos::kOk);
  // Both names lead to the same file, so removing the first leaves the content reachable under the
  // second.
  EXPECT_EQ(files.Erase("a"), dos::kOk);
  EXPECT_EQ(dir.Get("c"), Bytes("A"));
  EXPECT_EQ(files.Erase("a"), dos::kFileNotFound);
}

TEST(PosixFileSystem, CopyPermissionsTakesTheBitsOfTheModelOnTheOpenFile) {
  TempDirectory dir;
  dir.Put("model", Bytes("m"));
  dir.Put("target", Bytes("t"));
  // Group read makes the model differ from a file with owner rights only, so bits that were never
  // copied would be noticed.
  fs::permissions(dir / "model", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  PosixFileSystem files(dir.Path());
  FileSystem::Handle handle = -1;
  ASSERT_EQ(files.Open("target", OpenMode::kReadWrite, handle), dos::kOk);
  // The name leads elsewhere by now: the open file still gets the bits, and nothing else does.
  fs::rename(dir / "target", dir / "moved");
  dir.Put("target", Bytes("other"));
  // Taken before the call, as the new file under the old name has to keep whatever bits it was
  // created with.
  const auto other = dir.Permissions("target");
  EXPECT_EQ(files.CopyPermissions("model", handle), dos::kOk);
  EXPECT_EQ(dir.Permissions("moved"), dir.Permissions("model"));
  EXPECT_EQ(dir.Permissions("target"), other);
  EXPECT_EQ(files.CopyPermissions("missing", handle), dos::kFileNotFound);
  files.Close(handle);
}

// What may bear the name of a file about to be created, and must be neither followed nor reused.
TEST(PosixFileSystem, CreatingANewFileRefusesAnyNameThatExists) {
  TempDirectory dir, outside;
  outside.Put("victim", Bytes("keep me"));
  // An extra bit for others makes any change to the permissions of the link's target visible.
  fs::permissions(outside / "victim", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const auto victimPermissions = outside.Permissions("victim");
  dir.Put("file", Bytes("old"));
  fs::create_symlink(outside / "victim", dir / "link");
  fs::create_symlink(outside / "nothing", dir / "dangling");
  PosixFileSystem files(dir.Path());
  for (const char* name : {"file", "link", "dangling"}) {
    FileSystem::Handle handle = 7;
    EXPECT_EQ(files.Open(name, OpenMode::kCreateNew, handle), dos::kAccessDenied) << name;
    EXPECT_EQ(handle, -1) << name;
  }
  EXPECT_EQ(outside.Get("victim"), Bytes("keep me"));
  EXPECT_EQ(outside.Permissions("victim"), victimPermissions);
  EXPECT_FALSE(outside.Has("nothing"));
  EXPECT_EQ(dir.Get("file"), Bytes("old"));

  FileSystem::Handle handle = -1;
  ASSERT_EQ(files.Open("fresh", OpenMode::kCreateNew, handle), dos::kOk);
  EXPECT_EQ(files.Write(handle, Bytes("new")), dos::kOk);
  EXPECT_EQ(files.Close(handle), dos::kOk);
  EXPECT_EQ(dir.Get("fresh"), Bytes("new"));
  EXPECT_EQ(dir.Permissions("fresh"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PosixFileSystem, IsLinkTellsALinkFromTheFileItLeadsTo) {
  TempDirectory dir;
  dir.Put("file", Bytes("x"));
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_symlink(dir / "missing", dir / "dangling");
  PosixFileSystem files(dir.Path());
  EXPECT_TRUE(files.IsLink("link"));
  // The link itself is examined, not its target, so one that leads nowhere still counts; a name
  // that does not exist is simply not a link.
  EXPECT_TRUE(files.IsLink("dangling"));
  EXPECT_FALSE(files.IsLink("file"));
  EXPECT_FALSE(files.IsLink("missing"));
}

// The read-only attribute of DOS: a file without write bits is refused for writing to everyone,
// the superuser included, and still reads.
TEST(PosixFileSystem, AFileWithoutWriteBitsCannotBeOpenedForWriting) {
  TempDirectory dir;
  dir.Put("protected", Bytes("p"));
  fs::permissions(dir / "protected", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  PosixFileSystem files(dir.Path());
  FileSystem::Handle handle = 7;
  // The system lets the superuser write regardless of the mode bits, so the bits have to be looked
  // at separately for this refusal to hold.
  EXPECT_EQ(files.Open("protected", OpenMode::kReadWrite, handle), dos::kAccessDenied);
  EXPECT_EQ(handle, -1);
  ASSERT_EQ(files.Open("protected", OpenMode::kRead, handle), dos::kOk);
  files.Close(handle);
}

TEST(PosixFileSystem, TheDirectoryLockIsExclusiveUntilClosed) {
  TempDirectory dir;
  // Both objects live in one process, where POSIX record locks would not conflict, so the lock
  // must belong to the open handle.
  PosixFileSystem first(dir.Path()), second(dir.Path());
  FileSystem::Handle lock = FileSystem::kNoLock, other = FileSystem::kNoLock;
  ASSERT_EQ(first.LockDirectory(lock), dos::kOk);
  EXPECT_EQ(second.LockDirectory(other), dos::kLockViolation);
  EXPECT_EQ(other, FileSystem::kNoLock);
  // Closing the handle is what releases the lock; the second object succeeds only after it.
  EXPECT_EQ(first.Close(lock), dos::kOk);
  EXPECT_EQ(second.LockDirectory(other), dos::kOk);
  EXPECT_EQ(second.Close(other), dos::kOk);
}

TEST(PosixFileSystem, FileTimeIsTheLocalModificationTimeInDosForm) {
  TempDirectory dir;
  dir.Put("dated", Bytes("x"));
  std::tm local{};
  // A tm counts years from 1900 and months from 0, so month 2 is March.
  local.tm_year = 2004 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 7;
  local.tm_sec = 31;
  // Lets mktime work out whether summer time applies on that date.
  local.tm_isdst = -1;
  // The first entry is the access time and the second the modification time, the one under test.
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "dated").c_str(), times, 0), 0);
  PosixFileSystem files(dir.Path());
  FileSystem::Handle handle = -1;
  ASSERT_EQ(files.Open("dated", OpenMode::kRead, handle), dos::kOk);
  std::int32_t packed = 0;
  EXPECT_EQ(files.FileTime(handle, packed), dos::kOk);
  files.Close(handle);
  // DOS stores seconds in steps of two, so 31 comes back as 30.
  EXPECT_EQ(packed, PackDosDateTime(DateTime{2004, 3, 5, 5, 9, 7, 30, 0}));
}

}  // namespace
}  // namespace vermol
