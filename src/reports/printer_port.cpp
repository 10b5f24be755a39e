#include "reports/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vermol {

namespace {

constexpr std::string_view kSpoolerSetting = "lp";

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

class FilePort : public PrinterPort {
 public:
  explicit FilePort(int fd) : fd_(fd) {}
  ~FilePort() override { Close(); }
  bool Write(std::string_view bytes) override { return fd_ >= 0 && WriteAll(fd_, bytes); }
  bool Close() override {
    if (fd_ < 0) return false;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

// The spooler as a child process reading the report from a pipe. A spooler that stops reading must
// not end the program with SIGPIPE, so the signal is ignored while the pipe is open.
class SpoolerPort : public PrinterPort {
 public:
  SpoolerPort(pid_t child, int fd, const struct sigaction& previousPipeAction)
      : child_(child), fd_(fd), previousPipeAction_(previousPipeAction) {}
  ~SpoolerPort() override { Close(); }
  bool Write(std::string_view bytes) override { return fd_ >= 0 && WriteAll(fd_, bytes); }
  bool Close() override {
    if (fd_ < 0) return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    int status = 0;
    pid_t waited;
    do {
      waited = ::waitpid(child_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    ::sigaction(SIGPIPE, &previousPipeAction_, nullptr);
    return closed && waited == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t child_;
  int fd_;
  struct sigaction previousPipeAction_;
};

void CloseBoth(int fds[2]) {
  ::close(fds[0]);
  ::close(fds[1]);
}

// Runs "lp -s" (silent: no job number on our screen) with its output going nowhere. A second pipe,
// closed by a successful exec, tells whether the spooler exists at all.
std::unique_ptr<PrinterPort> OpenSpooler() {
  int data[2];
  int status[2];
  if (::pipe2(data, O_CLOEXEC) != 0) return nullptr;
  if (::pipe2(status, O_CLOEXEC) != 0) {
    CloseBoth(data);
    return nullptr;
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  ::sigaction(SIGPIPE, &ignore, &previous);

  const pid_t child = ::fork();
  if (child == 0) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(data[0], STDIN_FILENO);
    if (nowhere >= 0) {
      ::dup2(nowhere, STDOUT_FILENO);
      ::dup2(nowhere, STDERR_FILENO);
    }
    ::signal(SIGPIPE, SIG_DFL);
    char program[] = "lp";
    char silent[] = "-s";
    char* const argv[] = {program, silent, nullptr};
    ::execvp(program, argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(status[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(data[0]);
  ::close(status[1]);
  bool started = child > 0;
  if (started) {
    int error = 0;
    ssize_t n;
    do {
      n = ::read(status[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    started = n == 0;
    if (!started) ::waitpid(child, nullptr, 0);
  }
  ::close(status[0]);
  if (!started) {
    ::close(data[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    return nullptr;
  }
  return std::make_unique<SpoolerPort>(child, data[1], previous);
}

}  // namespace

std::string PrinterSetting() {
  const char* value = std::getenv(std::string(kPrinterVariable).c_str());
  return value == nullptr ? std::string() : std::string(value);
}

std::unique_ptr<PrinterPort> OpenPrinter(std::string_view setting) {
  if (setting.empty() || setting == kSpoolerSetting) return OpenSpooler();
  const std::string path(setting);
  // Opened without waiting (a pipe with no reader is not reachable), then written to normally.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) return nullptr;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FilePort>(fd);
}

}  // namespace vermol
