/*
 * Reads a file into a string with POSIX calls, stopping at the caller's bound; success and read
 * faults meet at the one close.
 */
#include "exchange/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "exchange/shown_text.h"

namespace vermol::tool {

std::optional<std::string> ReadInputFile(const std::string& path, std::size_t limit, std::string& error) {
  const std::string shown = QuotedPath(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return error = shown + " cannot be read: " + std::strerror(errno), std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  // Opening a folder for reading succeeds, so it has to be told apart here.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    error = shown + " is a folder, not a file";
  } else {
    text.emplace();
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      // A signal that interrupts the read is no fault: the read is tried again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = shown + " cannot be read: " + std::strerror(errno);
        text.reset();
        break;
      }
      if (got == 0) break;
      // Checked before the append, so the text stays within the limit; exactly `limit` bytes still
      // pass.
      if (text->size() + static_cast<std::size_t>(got) > limit) {
        error = shown + " is longer than " + std::to_string(limit >> 20) + " MiB";
        text.reset();
        break;
      }
      text->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return text;
}

}  // namespace vermol::tool
