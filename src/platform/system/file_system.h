#pragma once
// Every data-file operation goes through this interface. It speaks DOS error codes, which is what
// the record-file and loader logic branches on; the POSIX implementation maps errno to them and a
// fault-injecting one lets tests fail the k-th call with any code. Names are relative to the data
// directory the file system was made for.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vermol {

using DosError = std::uint16_t;

namespace dos {
inline constexpr DosError kOk = 0;
inline constexpr DosError kFileNotFound = 2;
inline constexpr DosError kPathNotFound = 3;
inline constexpr DosError kTooManyOpenFiles = 4;
inline constexpr DosError kAccessDenied = 5;
inline constexpr DosError kInvalidHandle = 6;
inline constexpr DosError kWriteProtected = 19;
inline constexpr DosError kGeneralFailure = 31;
inline constexpr DosError kLockViolation = 33;
inline constexpr DosError kReadPastEnd = 100;  // run-time status: fewer bytes than asked
inline constexpr DosError kDiskFull = 101;     // run-time status: write incomplete
}  // namespace dos

enum class OpenMode {
  kRead,       // existing file, read only
  kReadWrite,  // existing file, DOS access mode 2: a read-only file is refused with code 5
  kCreate,     // create or truncate, read-write; new files are private to their owner
  kCreateNew,  // a new file only, read-write and private: refused (code 5) when the name exists,
               // a symbolic link included, so that nothing elsewhere is ever written through it
};

class FileSystem {
 public:
  using Handle = int;
  virtual ~FileSystem() = default;

  // Only regular files are data files: a directory, a pipe or a device gives code 5, at once.
  virtual DosError Open(std::string_view name, OpenMode mode, Handle& handle) = 0;
  // Reads exactly block.size() bytes from the current position; fewer gives kReadPastEnd.
  virtual DosError Read(Handle handle, std::span<std::uint8_t> block) = 0;
  // Reads at most buffer.size() bytes from the current position; got is 0 at the end.
  virtual DosError ReadSome(Handle handle, std::span<std::uint8_t> buffer, std::size_t& got) = 0;
  // Reads everything from the current position to the end.
  DosError ReadAll(Handle handle, std::vector<std::uint8_t>& content) {
    content.clear();
    std::uint8_t buffer[16384];
    for (;;) {
      std::size_t got = 0;
      if (const DosError code = ReadSome(handle, buffer, got)) return code;
      if (got == 0) return dos::kOk;
      content.insert(content.end(), buffer, buffer + got);
    }
  }
  // Writes the whole block; a short write gives kDiskFull.
  virtual DosError Write(Handle handle, std::span<const std::uint8_t> block) = 0;
  // Flushes the file's data to the disk.
  virtual DosError Sync(Handle handle) = 0;
  virtual DosError Close(Handle handle) = 0;
  // Modification time of an open file as a DOS packed date-time.
  virtual DosError FileTime(Handle handle, std::int32_t& packedDateTime) = 0;

  // DOS rename: refuses (code 5) when the new name exists.
  virtual DosError Rename(std::string_view from, std::string_view to) = 0;
  // Atomic rename over an existing file (the crash-safe replacement).
  virtual DosError Replace(std::string_view from, std::string_view to) = 0;
  // A second name for an existing file (refuses when the new name exists).
  virtual DosError Link(std::string_view existing, std::string_view newName) = 0;
  virtual DosError Erase(std::string_view name) = 0;
  virtual bool Exists(std::string_view name) = 0;
  // The name is a symbolic link (whether or not its target exists).
  virtual bool IsLink(std::string_view /*name*/) { return false; }
  // Flushes the directory itself, so that renames and new names survive a power cut.
  virtual DosError SyncDirectory() = 0;

  // An exclusive advisory lock on the data directory, held until Close(lock), so that two copies of
  // the program never rewrite each other's record files: kLockViolation while another one holds it.
  // A file system without locks hands back kNoLock.
  static constexpr Handle kNoLock = -1;
  virtual DosError LockDirectory(Handle& lock) {
    lock = kNoLock;
    return dos::kOk;
  }
  // Gives the open file `target` the permission bits of `model`, so that a rewritten file keeps
  // those of the one it replaces. Without such bits there is nothing to do.
  virtual DosError CopyPermissions(std::string_view /*model*/, Handle /*target*/) {
    return dos::kOk;
  }
};

}  // namespace vermol
