#include "platform/system/posix_file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/system/clock.h"

namespace vermol {

namespace {

constexpr mode_t kPrivateFile = 0600;  // files we create belong to their owner only

std::string Terminated(std::string_view name) { return std::string(name); }

// A file without any write permission bit carries DOS's read-only attribute: opening it for
// writing is refused for everyone, the superuser included.
bool ReadOnlyAttribute(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && (status.st_mode & 0222) == 0;
}

DosError LastError() { return DosErrorFromErrno(errno); }

}  // namespace

DosError DosErrorFromErrno(int error) {
  switch (error) {
    case 0: return dos::kOk;
    case ENOENT: return dos::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dos::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EEXIST:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return dos::kAccessDenied;
    case EBADF: return dos::kInvalidHandle;
    case EROFS: return dos::kWriteProtected;
    case EWOULDBLOCK: return dos::kLockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dos::kDiskFull;
    default: return dos::kGeneralFailure;
  }
}

PosixFileSystem::PosixFileSystem(const std::string& directory)
    : directory_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

PosixFileSystem::~PosixFileSystem() {
  if (directory_ >= 0) ::close(directory_);
}

DosError PosixFileSystem::Open(std::string_view name, OpenMode mode, Handle& handle) {
  handle = -1;
  if (directory_ < 0) return dos::kPathNotFound;
  const std::string path = Terminated(name);
  // A pipe or a device is refused before it is opened (opening one may wait, or act on it); the
  // look after opening closes the gap in between. O_NONBLOCK keeps even that open from waiting.
  struct stat status {};
  if (::fstatat(directory_, path.c_str(), &status, 0) == 0 && !S_ISREG(status.st_mode)) {
    return dos::kAccessDenied;
  }
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode) {
    case OpenMode::kRead: flags |= O_RDONLY; break;
    case OpenMode::kReadWrite: flags |= O_RDWR; break;
    case OpenMode::kCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case OpenMode::kCreateNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
  }
  const int fd = ::openat(directory_, path.c_str(), flags, kPrivateFile);
  if (fd < 0) return LastError();
  const int opened = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || opened < 0 ||
      ::fcntl(fd, F_SETFL, opened & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return dos::kAccessDenied;  // only regular files are data files
  }
  if (mode == OpenMode::kReadWrite && ReadOnlyAttribute(fd)) {
    ::close(fd);
    return dos::kAccessDenied;
  }
  handle = fd;
  return dos::kOk;
}

DosError PosixFileSystem::Read(Handle handle, std::span<std::uint8_t> block) {
  std::size_t done = 0;
  while (done < block.size()) {
    const ssize_t got = ::read(handle, block.data() + done, block.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (got == 0) return dos::kReadPastEnd;
    done += static_cast<std::size_t>(got);
  }
  return dos::kOk;
}

DosError PosixFileSystem::ReadSome(Handle handle, std::span<std::uint8_t> buffer, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = ::read(handle, buffer.data(), buffer.size());
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return dos::kOk;
    }
    if (errno != EINTR) return LastError();
  }
}

DosError PosixFileSystem::Write(Handle handle, std::span<const std::uint8_t> block) {
  std::size_t done = 0;
  while (done < block.size()) {
    const ssize_t put = ::write(handle, block.data() + done, block.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (put == 0) return dos::kDiskFull;
    done += static_cast<std::size_t>(put);
  }
  return dos::kOk;
}

DosError PosixFileSystem::Sync(Handle handle) {
  return ::fsync(handle) == 0 ? dos::kOk : LastError();
}

DosError PosixFileSystem::Close(Handle handle) {
  // A failed close may be the first report of a failed write-back: it counts.
  return ::close(handle) == 0 || errno == EINTR ? dos::kOk : LastError();
}

DosError PosixFileSystem::FileTime(Handle handle, std::int32_t& packedDateTime) {
  packedDateTime = 0;
  struct stat status {};
  if (::fstat(handle, &status) != 0) return LastError();
  std::tm local{};
  const std::time_t seconds = status.st_mtime;
  if (::localtime_r(&seconds, &local) == nullptr) return dos::kGeneralFailure;
  DateTime t;
  // DOS dates run from 1980 to 2107; a time stamp outside is pinned to the nearest end.
  const int year = local.tm_year + 1900;
  if (year < 1980) {
    t = DateTime{};
  } else if (year > 2107) {
    t = DateTime{2107, 12, 31, 0, 23, 59, 58, 0};
  } else {
    t = DateTime{year, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour, local.tm_min,
                 local.tm_sec, 0};
  }
  packedDateTime = PackDosDateTime(t);
  return dos::kOk;
}

DosError PosixFileSystem::Rename(std::string_view from, std::string_view to) {
  if (directory_ < 0) return dos::kPathNotFound;
  const std::string source = Terminated(from), target = Terminated(to);
  if (::renameat2(directory_, source.c_str(), directory_, target.c_str(), RENAME_NOREPLACE) == 0)
    return dos::kOk;
  if (errno != EINVAL && errno != ENOSYS) return LastError();
  // A file system without the no-replace flag: a second name, then the old one goes; one without
  // hard links too (FAT) gets a plain rename after a look at the target.
  if (::linkat(directory_, source.c_str(), directory_, target.c_str(), 0) == 0)
    return ::unlinkat(directory_, source.c_str(), 0) == 0 ? dos::kOk : LastError();
  if (errno != EPERM && errno != EOPNOTSUPP) return LastError();
  struct stat status {};
  if (::fstatat(directory_, target.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return dos::kAccessDenied;
  return ::renameat(directory_, source.c_str(), directory_, target.c_str()) == 0 ? dos::kOk : LastError();
}

DosError PosixFileSystem::Replace(std::string_view from, std::string_view to) {
  if (directory_ < 0) return dos::kPathNotFound;
  return ::renameat(directory_, Terminated(from).c_str(), directory_, Terminated(to).c_str()) == 0
             ? dos::kOk
             : LastError();
}

DosError PosixFileSystem::Link(std::string_view existing, std::string_view newName) {
  if (directory_ < 0) return dos::kPathNotFound;
  return ::linkat(directory_, Terminated(existing).c_str(), directory_, Terminated(newName).c_str(),
                  0) == 0
             ? dos::kOk
             : LastError();
}

DosError PosixFileSystem::Erase(std::string_view name) {
  if (directory_ < 0) return dos::kPathNotFound;
  return ::unlinkat(directory_, Terminated(name).c_str(), 0) == 0 ? dos::kOk : LastError();
}

bool PosixFileSystem::Exists(std::string_view name) {
  if (directory_ < 0) return false;
  struct stat status {};
  return ::fstatat(directory_, Terminated(name).c_str(), &status, 0) == 0;
}

bool PosixFileSystem::IsLink(std::string_view name) {
  if (directory_ < 0) return false;
  struct stat status {};
  return ::fstatat(directory_, Terminated(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISLNK(status.st_mode);
}

DosError PosixFileSystem::SyncDirectory() {
  if (directory_ < 0) return dos::kPathNotFound;
  return ::fsync(directory_) == 0 ? dos::kOk : LastError();
}

DosError PosixFileSystem::LockDirectory(Handle& lock) {
  lock = kNoLock;
  if (directory_ < 0) return dos::kPathNotFound;
  // A descriptor of our own: the lock belongs to it and ends when it is closed.
  const int fd = ::openat(directory_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const DosError code = LastError();
    ::close(fd);
    return code;
  }
  lock = fd;
  return dos::kOk;
}

DosError PosixFileSystem::CopyPermissions(std::string_view model, Handle target) {
  if (directory_ < 0) return dos::kPathNotFound;
  struct stat status {};
  if (::fstatat(directory_, Terminated(model).c_str(), &status, 0) != 0) return LastError();
  // On the descriptor: the name could meanwhile lead somewhere else.
  return ::fchmod(target, status.st_mode & 07777) == 0 ? dos::kOk : LastError();
}

}  // namespace vermol
