/*
 * Serves files from a map of names to contents. Open hands out a handle that stands for a name and
 * a position, and ReadSome copies from there and advances until Close drops the handle. Loaders
 * must read through ReadSome or ReadAll, as the exact-size Read is refused like the changing
 * operations.
 */
#pragma once
// A read-only file system of named byte strings: the tools check the files they generate with the
// loaders before writing them, and the tests feed the loaders with it; a file can be made to fail
// when it is read.
#include <algorithm>
#include <map>
#include <string>

#include "platform/system/file_system.h"

namespace vermol {

class MemoryFileSystem : public FileSystem {
 public:
  void Put(const std::string& name, const std::string& content) { files_[name] = content; }
  // Open still succeeds for such a file; the code comes from each ReadSome, so a loader's handling
  // of a failure after opening can be tested.
  void FailReading(const std::string& name, DosError code) { readFailures_[name] = code; }

  DosError Open(std::string_view name, OpenMode mode, Handle& handle) override {
    const auto file = files_.find(std::string(name));
    if (file == files_.end()) return dos::kFileNotFound;
    // A missing file gives code 2 in any mode, as the name is looked up first; code 5 means that
    // it exists but was asked for writing.
    if (mode != OpenMode::kRead) return dos::kAccessDenied;
    handle = nextHandle_++;
    open_[handle] = {file->first, 0};
    return dos::kOk;
  }
  DosError ReadSome(Handle handle, std::span<std::uint8_t> buffer, std::size_t& got) override {
    got = 0;
    const auto open = open_.find(handle);
    if (open == open_.end()) return dos::kInvalidHandle;
    if (const auto failure = readFailures_.find(open->second.name); failure != readFailures_.end()) {
      return failure->second;
    }
    const std::string& text = files_[open->second.name];
    // At the end this gives 0, which is what stops ReadAll. With 10 bytes of text and a buffer of
    // 4, successive calls give 4, 4, 2 and 0.
    got = std::min(buffer.size(), text.size() - open->second.position);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(open->second.position), got, buffer.begin());
    open->second.position += got;
    return dos::kOk;
  }
  DosError Close(Handle handle) override { return open_.erase(handle) == 1 ? dos::kOk : dos::kInvalidHandle; }
  bool Exists(std::string_view name) override { return files_.count(std::string(name)) == 1; }
  // Back at 0 once each opened handle has been closed, so a test can detect a loader that leaves
  // one open.
  int OpenFiles() const { return static_cast<int>(open_.size()); }

  DosError Read(Handle, std::span<std::uint8_t>) override { return dos::kAccessDenied; }
  DosError Write(Handle, std::span<const std::uint8_t>) override { return dos::kAccessDenied; }
  DosError Sync(Handle) override { return dos::kOk; }
  DosError FileTime(Handle, std::int32_t&) override { return dos::kAccessDenied; }
  DosError Rename(std::string_view, std::string_view) override { return dos::kAccessDenied; }
  DosError Replace(std::string_view, std::string_view) override { return dos::kAccessDenied; }
  DosError Link(std::string_view, std::string_view) override { return dos::kAccessDenied; }
  DosError Erase(std::string_view) override { return dos::kAccessDenied; }
  DosError SyncDirectory() override { return dos::kOk; }

 private:
  std::map<std::string, std::string> files_;
  std::map<std::string, DosError> readFailures_;
  struct OpenFile {
    std::string name;
    std::size_t position;
  };
  std::map<Handle, OpenFile> open_;
  // Counts up only, so a closed handle's number is not given out again and its late use yields
  // kInvalidHandle.
  Handle nextHandle_ = 3;
};

}  // namespace vermol
