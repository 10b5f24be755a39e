/*
 * Brackets each call between Enter, which counts and logs it and may crash or fail it, and Leave,
 * which logs the result. Calls let through go to the wrapped file system. After TrackDurability
 * their effects are also mirrored in a model of the disk: names lead to inode numbers, handles to
 * an inode and a position, and an inode holds its written and its synced bytes. Sync and
 * SyncDirectory bring the durable side up to date, and Crash rebuilds the wrapped files from it.
 */
#include "platform/system/fault_file_system.h"

#include <unistd.h>

#include <algorithm>

namespace vermol {

// The table is indexed by the enumerator's value, so it must keep the order of FileOp.
const char* FileOpName(FileOp op) {
  static constexpr const char* kNames[] = {
      "Open", "Read", "ReadSome", "Write", "Sync", "Close", "FileTime", "Rename", "Replace", "Link",
      "Erase", "Exists", "SyncDirectory", "LockDirectory", "CopyPermissions", "IsLink"};
  return kNames[static_cast<int>(op)];
}

void FaultFileSystem::FailCall(std::optional<FileOp> op, int k, DosError code, bool sticky) {
  faults_.push_back({op, k, code, sticky});
}

void FaultFileSystem::CrashAt(int k, CrashKind kind) {
  crashAt_ = k;
  crashKind_ = kind;
}

// Reads through inner_ directly, so the snapshot is neither counted nor hit by a fault. A name
// that cannot be opened is skipped. Handles opened before this call are not followed.
void FaultFileSystem::TrackDurability(const std::vector<std::string>& names) {
  tracking_ = true;
  for (const std::string& name : names) {
    Handle handle = -1;
    if (inner_.Open(name, OpenMode::kRead, handle) != dos::kOk) continue;
    Inode inode;
    inner_.ReadAll(handle, inode.current);
    inner_.Close(handle);
    inode.durable = inode.current;
    names_[name] = static_cast<int>(inodes_.size());
    inodes_.push_back(std::move(inode));
  }
  flushedNames_ = names_;
}

// The crash point is tested before the faults; among the faults the first match in the order of
// the FailCall calls decides.
DosError FaultFileSystem::Enter(FileOp op, std::string_view name, Handle writeHandle,
                                std::span<const std::uint8_t> writeBlock) {
  ++calls_;
  const int ofOp = ++callsOf_[op];
  trace_.push_back(std::string(FileOpName(op)) + (name.empty() ? "" : " ") + std::string(name));
  if (calls_ == crashAt_) {
    // Goes through Write so that the model sees the half block too. The nested call already has
    // the next number, so it does not crash again. Of 512 bytes 256 are written: a process kill
    // keeps them, a power cut drops them as unsynced.
    if (!writeBlock.empty()) Write(writeHandle, writeBlock.first(writeBlock.size() / 2));
    Crash();
  }
  for (const Fault& fault : faults_) {
    // A fault for another operation gets count 0, which matches no k from 1 up. With k = 3, only
    // the third call fails; with sticky, the fourth and later ones too.
    const int count = fault.op ? (*fault.op == op ? ofOp : 0) : calls_;
    if (count == fault.k || (fault.sticky && count > fault.k)) return fault.code;
  }
  return dos::kOk;
}

// Completes the newest trace line, so no other Enter may come between a call's Enter and its
// Leave.
DosError FaultFileSystem::Leave(DosError code) {
  trace_.back() += " -> " + std::to_string(code);
  return code;
}

// Names from both tables are erased first, so that nothing newer than the chosen state is left;
// the survivors are then written anew with their synced bytes. If A was synced and renamed to B
// without a directory flush, kPowerCutKeepNames leaves B and kPowerCutLoseNames leaves A. A file
// created but never synced comes back empty.
void FaultFileSystem::Crash() {
  if (tracking_ && crashKind_ != CrashKind::kProcessKill) {
    const auto& survivors = crashKind_ == CrashKind::kPowerCutKeepNames ? names_ : flushedNames_;
    for (const auto& [name, inode] : names_) inner_.Erase(name);
    for (const auto& [name, inode] : flushedNames_) inner_.Erase(name);
    for (const auto& [name, inode] : survivors) {
      Handle handle = -1;
      if (inner_.Open(name, OpenMode::kCreate, handle) != dos::kOk) continue;
      inner_.Write(handle, inodes_[static_cast<std::size_t>(inode)].durable);
      inner_.Close(handle);
    }
  }
  ::_exit(kCrashExitCode);
}

// Only the name moves: the inode number stays, and with it the written and synced bytes. An inode
// displaced from `to` remains in inodes_, since flushedNames_ or an open handle may still refer to
// it. Without tracking names_ is empty and nothing happens.
void FaultFileSystem::MoveName(std::string_view from, std::string_view to, bool keepSource) {
  const auto found = names_.find(from);
  if (found == names_.end()) return;
  const int inode = found->second;
  if (!keepSource) names_.erase(found);
  names_[std::string(to)] = inode;
}

DosError FaultFileSystem::Open(std::string_view name, OpenMode mode, Handle& handle) {
  handle = -1;
  if (const DosError code = Enter(FileOp::kOpen, name)) return Leave(code);
  const DosError code = inner_.Open(name, mode, handle);
  if (code == dos::kOk && tracking_) {
    auto found = names_.find(name);
    if (mode == OpenMode::kCreate || mode == OpenMode::kCreateNew) {
      if (found == names_.end()) {
        found = names_.emplace(std::string(name), static_cast<int>(inodes_.size())).first;
        inodes_.emplace_back();
      }
      // Truncation empties only the written bytes. The durable ones stay until the next Sync, so a
      // power cut before it brings the old content back.
      inodes_[static_cast<std::size_t>(found->second)].current.clear();
    }
    // An existing file that is not tracked and is opened without creating it gets no entry; its
    // reads and writes then bypass the model.
    if (found != names_.end()) open_[handle] = {found->second, 0};
  }
  return Leave(code);
}

DosError FaultFileSystem::Read(Handle handle, std::span<std::uint8_t> block) {
  if (const DosError code = Enter(FileOp::kRead, {})) return Leave(code);
  const DosError code = inner_.Read(handle, block);
  if (const auto file = open_.find(handle); file != open_.end()) {
    const std::size_t size = inodes_[static_cast<std::size_t>(file->second.inode)].current.size();
    // A read past the end leaves the position at the end: at 8 in a file of 10 bytes, asking for 4
    // gives 10, not 12.
    file->second.position = std::min(size, file->second.position + block.size());
  }
  return Leave(code);
}

DosError FaultFileSystem::ReadSome(Handle handle, std::span<std::uint8_t> buffer, std::size_t& got) {
  got = 0;
  if (const DosError code = Enter(FileOp::kReadSome, {})) return Leave(code);
  const DosError code = inner_.ReadSome(handle, buffer, got);
  if (const auto file = open_.find(handle); file != open_.end()) file->second.position += got;
  return Leave(code);
}

DosError FaultFileSystem::Write(Handle handle, std::span<const std::uint8_t> block) {
  if (const DosError code = Enter(FileOp::kWrite, {}, handle, block)) return Leave(code);
  const DosError code = inner_.Write(handle, block);
  if (const auto file = open_.find(handle); code == dos::kOk && file != open_.end()) {
    auto& data = inodes_[static_cast<std::size_t>(file->second.inode)].current;
    const std::size_t end = file->second.position + block.size();
    // Grows the data but never cuts it: 4 bytes written at 8 make 10 bytes into 12, while a write
    // in the middle keeps the tail.
    if (data.size() < end) data.resize(end);
    std::copy(block.begin(), block.end(), data.begin() + static_cast<std::ptrdiff_t>(file->second.position));
    file->second.position = end;
  }
  return Leave(code);
}

DosError FaultFileSystem::Sync(Handle handle) {
  if (const DosError code = Enter(FileOp::kSync, {})) return Leave(code);
  const DosError code = inner_.Sync(handle);
  if (const auto file = open_.find(handle); code == dos::kOk && file != open_.end()) {
    Inode& inode = inodes_[static_cast<std::size_t>(file->second.inode)];
    inode.durable = inode.current;
  }
  return Leave(code);
}

DosError FaultFileSystem::Close(Handle handle) {
  if (const DosError code = Enter(FileOp::kClose, {})) {
    inner_.Close(handle);  // the handle is gone either way, as after a failed close(2)
    open_.erase(handle);
    return Leave(code);
  }
  open_.erase(handle);
  return Leave(inner_.Close(handle));
}

DosError FaultFileSystem::FileTime(Handle handle, std::int32_t& packedDateTime) {
  packedDateTime = 0;
  if (const DosError code = Enter(FileOp::kFileTime, {})) return Leave(code);
  return Leave(inner_.FileTime(handle, packedDateTime));
}

DosError FaultFileSystem::Rename(std::string_view from, std::string_view to) {
  if (const DosError code = Enter(FileOp::kRename, from)) return Leave(code);
  const DosError code = inner_.Rename(from, to);
  if (code == dos::kOk) MoveName(from, to, false);
  return Leave(code);
}

DosError FaultFileSystem::Replace(std::string_view from, std::string_view to) {
  if (const DosError code = Enter(FileOp::kReplace, from)) return Leave(code);
  const DosError code = inner_.Replace(from, to);
  if (code == dos::kOk) MoveName(from, to, false);
  return Leave(code);
}

DosError FaultFileSystem::Link(std::string_view existing, std::string_view newName) {
  if (const DosError code = Enter(FileOp::kLink, existing)) return Leave(code);
  const DosError code = inner_.Link(existing, newName);
  if (code == dos::kOk) MoveName(existing, newName, true);
  return Leave(code);
}

DosError FaultFileSystem::Erase(std::string_view name) {
  if (const DosError code = Enter(FileOp::kErase, name)) return Leave(code);
  const DosError code = inner_.Erase(name);
  if (code == dos::kOk) {
    // The inode itself is kept, because a power cut that loses names must be able to restore the
    // erased file.
    if (const auto found = names_.find(name); found != names_.end()) names_.erase(found);
  }
  return Leave(code);
}

// The trace shows code 2 for every no, also when the injected code was another one.
bool FaultFileSystem::Ask(FileOp op, std::string_view name, bool (FileSystem::*question)(std::string_view)) {
  if (Enter(op, name) != dos::kOk) {
    Leave(dos::kFileNotFound);
    return false;
  }
  const bool yes = (inner_.*question)(name);
  Leave(yes ? dos::kOk : dos::kFileNotFound);
  return yes;
}

bool FaultFileSystem::Exists(std::string_view name) { return Ask(FileOp::kExists, name, &FileSystem::Exists); }

bool FaultFileSystem::IsLink(std::string_view name) { return Ask(FileOp::kIsLink, name, &FileSystem::IsLink); }

DosError FaultFileSystem::SyncDirectory() {
  if (const DosError code = Enter(FileOp::kSyncDirectory, {})) return Leave(code);
  const DosError code = inner_.SyncDirectory();
  // Copies names only; file data becomes durable through Sync alone.
  if (code == dos::kOk) flushedNames_ = names_;
  return Leave(code);
}

DosError FaultFileSystem::LockDirectory(Handle& lock) {
  lock = kNoLock;
  if (const DosError code = Enter(FileOp::kLockDirectory, {})) return Leave(code);
  return Leave(inner_.LockDirectory(lock));
}

DosError FaultFileSystem::CopyPermissions(std::string_view model, Handle target) {
  if (const DosError code = Enter(FileOp::kCopyPermissions, model)) return Leave(code);
  return Leave(inner_.CopyPermissions(model, target));
}

}  // namespace vermol
