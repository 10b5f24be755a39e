#pragma once
// The file system of a real data directory. Every name is taken relative to the directory the
// object was made for (opened once, so a later change of working directory does not matter), and
// every errno becomes the DOS code the record-file logic branches on.
#include <string>

#include "platform/system/file_system.h"

namespace vermol {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(const std::string& directory);
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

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
  int directory_;  // -1 when the directory could not be opened: every operation gives code 3
};

// The DOS code of an errno value.
DosError DosErrorFromErrno(int error);

}  // namespace vermol
