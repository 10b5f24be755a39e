#pragma once
// A file system for tests that wraps another one and misbehaves on request: a chosen call fails
// with a chosen DOS code, or the process dies at a chosen call (run it in a forked child), if asked
// after a simulated power cut that loses whatever had not been flushed to the disk.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/file_system.h"

namespace vermol {

enum class FileOp {
  kOpen, kRead, kReadSome, kWrite, kSync, kClose, kFileTime, kRename, kReplace, kLink, kErase,
  kExists, kSyncDirectory, kLockDirectory, kCopyPermissions, kIsLink,
};
const char* FileOpName(FileOp op);

enum class CrashKind {
  kProcessKill,        // the process dies; the operating system keeps everything it was given
  kPowerCutKeepNames,  // unflushed file data is lost; renames and new names reached the disk
  kPowerCutLoseNames,  // unflushed file data and every name change since the last directory flush are lost
};

class FaultFileSystem : public FileSystem {
 public:
  static constexpr int kCrashExitCode = 86;

  explicit FaultFileSystem(FileSystem& inner) : inner_(inner) {}

  // The k-th call (from 1) of `op` -- of any operation when op is empty -- fails with `code`
  // without reaching the wrapped file system (a failing Exists reports no file); with `sticky`,
  // so does every later one.
  void FailCall(std::optional<FileOp> op, int k, DosError code, bool sticky = false);
  // At the k-th call of any operation the process ends with kCrashExitCode before the call is
  // carried out (a write carries out half of its block first).
  void CrashAt(int k, CrashKind kind);
  // Starts following what is on the disk for a power cut: the named files as they are now count
  // as flushed; files created later are followed too.
  void TrackDurability(const std::vector<std::string>& names);

  int Calls() const { return calls_; }
  // One line per call: the operation, its name argument and its result.
  const std::vector<std::string>& Trace() const { return trace_; }

  DosError Open(std::string_view name, OpenMode mode, Handle& handle) override;
  DosError Read(Handle handle, std::span<std::uint8_t> block) override;
  DosError ReadSome(Handle handle, std::span<std::uint8_t> buffer, std::size_t& got) override;
  DosError Write(Handle handle, std::span<const std::uint8_t> block) override;
  DosError Sync(Handle handle) override;
  DosError Close(Handle handle) override;
  DosError FileTime(Handle handle, std::int32_t& packedDateTime) override;
  DosError Rename(std::string_view from, std::string_view to) override;
  DosError Replace(std::string_view from, std::string_view to) override;
  DosError Link(std::string_view existing, std::string_view newName) override;
  DosError Erase(std::string_view name) override;
  bool Exists(std::string_view name) override;
  bool IsLink(std::string_view name) override;
  DosError SyncDirectory() override;
  DosError LockDirectory(Handle& lock) override;
  DosError CopyPermissions(std::string_view model, Handle target) override;

 private:
  struct Fault {
    std::optional<FileOp> op;
    int k;
    DosError code;
    bool sticky;
  };
  struct Inode {
    std::vector<std::uint8_t> current, durable;
  };
  struct OpenFile {
    int inode;
    std::size_t position;
  };

  // Counts the call, crashes or hands back the injected code (0: carry it out).
  DosError Enter(FileOp op, std::string_view name, Handle writeHandle = -1,
                 std::span<const std::uint8_t> writeBlock = {});
  DosError Leave(DosError code);
  // A yes-or-no question to the wrapped file system; an injected failure answers no.
  bool Ask(FileOp op, std::string_view name, bool (FileSystem::*question)(std::string_view));
  [[noreturn]] void Crash();
  void MoveName(std::string_view from, std::string_view to, bool keepSource);

  FileSystem& inner_;
  std::vector<Fault> faults_;
  std::map<FileOp, int> callsOf_;
  int calls_ = 0;
  int crashAt_ = 0;
  CrashKind crashKind_ = CrashKind::kProcessKill;
  std::vector<std::string> trace_;

  bool tracking_ = false;
  std::vector<Inode> inodes_;
  std::map<std::string, int, std::less<>> names_, flushedNames_;
  std::map<Handle, OpenFile> open_;
};

}  // namespace vermol
