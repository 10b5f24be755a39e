#include "reports/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/system/termination_signal.h"

namespace vermol {

namespace {

constexpr std::string_view kSpoolerSetting = "lp";
constexpr const char* kSpooler = "lp";
constexpr std::size_t kMostSpoolerWords = 4096;  // of lp's standard error kept for the reason, and of its output

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The words of the text, one blank between them: a reason fits a message line.
std::string OneLine(std::string_view text) {
  std::string line;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      blank = !line.empty();
      continue;
    }
    if (blank) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}

// Our own reasons beside the errno values: a destination that took nothing for the whole patience,
// a spooler that did not end, a wait cut short by a termination signal.
constexpr int kStalled = -1;
constexpr int kDidNotEnd = -2;
constexpr int kInterrupted = -3;

std::string Seconds(int ms) { return std::to_string((ms + 999) / 1000) + " s"; }

std::string SystemReason(std::string_view what, int error, int patienceMs = kPrinterPatienceMs) {
  switch (error) {
    case kStalled: return std::string(what) + ": no ha aceptado nada en " + Seconds(patienceMs);
    case kDidNotEnd: return std::string(what) + ": no ha terminado en " + Seconds(patienceMs) + "; detenido";
    case kInterrupted: return std::string(what) + ": interrumpido, el programa termina";
    default: return std::string(what) + ": " + std::strerror(error);
  }
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A termination signal is looked for this often during a wait.
constexpr int kSliceMs = 50;

// Waits until fd takes bytes (or fails, which the next write tells): 0, else kStalled after
// patienceMs, or kInterrupted at a termination signal.
int WaitWritable(int fd, int patienceMs) {
  const std::int64_t end = NowMs() + patienceMs;
  for (;;) {
    if (TerminationSignalled()) return kInterrupted;
    const std::int64_t left = end - NowMs();
    if (left <= 0) return kStalled;
    pollfd entry{fd, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left, kSliceMs)));
    if (ready > 0) return 0;
    if (ready < 0 && errno != EINTR) return errno;
  }
}

// The spooler's end when it said nothing: a signal, or its exit status.
std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return std::string(kSpooler) + ": " + strsignal(WTERMSIG(status));
  return std::string(kSpooler) + ": exit status " + std::to_string(WEXITSTATUS(status));
}

// Writes everything to a descriptor that does not block; false with the errno of the failure (a
// write that takes nothing is EIO), or one of our own reasons; `took` once some bytes went out.
bool WriteAll(int fd, std::string_view bytes, int patienceMs, int& error, bool& took) {
  while (!bytes.empty()) {
    if (TerminationSignalled()) {
      error = kInterrupted;
      return false;
    }
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if ((error = WaitWritable(fd, patienceMs)) != 0) return false;
      continue;
    }
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    took = true;
  }
  return true;
}

// A descriptor written to, keeping the first failure: the file or device itself, or the pipe to
// the spooler (SIGPIPE is ignored by the program, so a reader that went away is EPIPE here).
class DescriptorPort : public PrinterPort {
 public:
  DescriptorPort(int fd, std::string name, int patienceMs) : fd_(fd), name_(std::move(name)), patienceMs_(patienceMs) {}
  ~DescriptorPort() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Write(std::string_view bytes) override {
    if (error_ != 0) return false;
    return WriteAll(fd_, bytes, patienceMs_, error_, accepted_);
  }
  std::optional<PrinterFailure> Close() override {
    if (::close(fd_) != 0 && errno != EINTR && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ == 0) return std::nullopt;
    return PrinterFailure{SystemReason(name_, error_, patienceMs_), accepted_};
  }
  // The failure so far: 0, an errno or one of our own reasons.
  int Error() const { return error_; }

 private:
  int fd_;
  std::string name_;
  int patienceMs_;
  int error_ = 0;
  bool accepted_ = false;  // some bytes went out before a failure
};

class UnreachablePort : public PrinterPort {
 public:
  explicit UnreachablePort(std::string reason) : reason_(std::move(reason)) {}
  bool Write(std::string_view) override { return false; }
  std::optional<PrinterFailure> Close() override { return PrinterFailure{reason_, false}; }

 private:
  std::string reason_;
};

// What the spooler wrote to an anonymous file, read back once and the file closed.
std::string ReadBack(int& fd) {
  if (fd < 0) return {};
  std::string text(kMostSpoolerWords, '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  ::close(fd);
  fd = -1;
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

// The spooler as a child process reading the report from a pipe; what it says on its standard
// error goes to an anonymous file, read back as the reason when it fails, and its standard output
// to another, which names the job.
class SpoolerPort : public PrinterPort {
 public:
  SpoolerPort(pid_t child, int input, int errors, int output, int patienceMs)
      : child_(child), input_(input, kSpooler, patienceMs), errors_(errors), output_(output), patienceMs_(patienceMs) {}
  ~SpoolerPort() override {
    if (child_ > 0) Close();
  }
  bool Write(std::string_view bytes) override { return input_.Write(bytes); }
  std::optional<PrinterFailure> Close() override {
    // A spooler that stopped taking the report, or a run that is ending, gets no more time.
    const int writeError = input_.Error();
    const bool givenUp = writeError == kStalled || writeError == kInterrupted;
    std::optional<PrinterFailure> failure = input_.Close();  // the spooler sees the end of the report
    int status = 0;
    int waitError = 0;
    const pid_t waited = givenUp ? EndChild(status) : AwaitChild(status, waitError);
    child_ = -1;
    const std::string words = OneLine(ReadBack(errors_));
    jobId_ = JobIdInSpoolerOutput(ReadBack(output_));
    if (givenUp) return failure;
    if (waited == 0) return PrinterFailure{SystemReason(kSpooler, waitError, patienceMs_), false};
    if (waited < 0) return PrinterFailure{SystemReason(kSpooler, waitError), false};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return failure;
    // The spooler refused the job: nothing of it is printed.
    return PrinterFailure{words.empty() ? HowItEnded(status) : words, false};
  }
  std::string JobId() const override { return jobId_; }

 private:
  // The spooler's end within the patience: its pid; 0 when it was ended for taking longer or for a
  // termination signal (waitError tells which); -1 when the wait failed.
  pid_t AwaitChild(int& status, int& waitError) {
    const std::int64_t end = NowMs() + patienceMs_;
    for (;;) {
      const pid_t waited = ::waitpid(child_, &status, WNOHANG);
      if (waited == child_) return waited;
      if (waited < 0 && errno != EINTR) {
        waitError = errno;
        return -1;
      }
      if (TerminationSignalled() || NowMs() >= end) {
        waitError = TerminationSignalled() ? kInterrupted : kDidNotEnd;
        EndChild(status);
        return 0;
      }
      ::poll(nullptr, 0, kSliceMs);
    }
  }
  // Ends the spooler (its whole process group): asked first, then forced.
  pid_t EndChild(int& status) {
    ::killpg(child_, SIGTERM);
    for (int slice = 0; slice < 1000 / kSliceMs; ++slice) {
      if (::waitpid(child_, &status, WNOHANG) == child_) return child_;
      ::poll(nullptr, 0, kSliceMs);
    }
    ::killpg(child_, SIGKILL);
    pid_t waited;
    do {
      waited = ::waitpid(child_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited;
  }

  pid_t child_;
  DescriptorPort input_;
  int errors_;
  int output_;
  int patienceMs_;
  std::string jobId_;
};

void CloseBoth(int fds[2]) {
  ::close(fds[0]);
  ::close(fds[1]);
}

// Runs lp with its standard output and its standard error kept. A second pipe, closed by a
// successful exec, tells whether the spooler exists at all.
std::unique_ptr<PrinterPort> OpenSpooler(const PrinterSettings& settings, std::string_view title, int patienceMs) {
  std::vector<std::string> arguments = SpoolerArguments(settings, title);
  arguments.insert(arguments.begin(), kSpooler);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int data[2];
  int status[2];
  if (::pipe2(data, O_CLOEXEC) != 0) return std::make_unique<UnreachablePort>(SystemReason(kSpooler, errno));
  if (::pipe2(status, O_CLOEXEC) != 0) {
    const int error = errno;
    CloseBoth(data);
    return std::make_unique<UnreachablePort>(SystemReason(kSpooler, error));
  }
  const int errors = ::memfd_create("lp-errors", MFD_CLOEXEC);
  const int output = ::memfd_create("lp-output", MFD_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);  // a group of its own, so that ending it ends whatever it started
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(data[0], STDIN_FILENO);
    if (output >= 0 || nowhere >= 0) ::dup2(output >= 0 ? output : nowhere, STDOUT_FILENO);
    if (errors >= 0 || nowhere >= 0) ::dup2(errors >= 0 ? errors : nowhere, STDERR_FILENO);
    ::signal(SIGPIPE, SIG_DFL);  // the program's own choice is not the spooler's
    ::execvp(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(status[1], &error, sizeof error);
    ::_exit(127);
  }
  int error = child > 0 ? 0 : errno;
  if (child > 0) ::setpgid(child, child);  // whichever of the two runs first
  ::close(data[0]);
  ::close(status[1]);
  if (child > 0) {
    int execError = 0;
    ssize_t n;
    do {
      n = ::read(status[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {  // the exec failed and the child has ended
      error = execError != 0 ? execError : ENOEXEC;
      ::waitpid(child, nullptr, 0);
    }
  }
  ::close(status[0]);
  if (error != 0) {
    ::close(data[1]);
    if (errors >= 0) ::close(errors);
    if (output >= 0) ::close(output);
    return std::make_unique<UnreachablePort>(SystemReason(kSpooler, error));
  }
  // Written to without blocking: a spooler that stops reading is given up, never waited for.
  const int flags = ::fcntl(data[1], F_GETFL);
  if (flags >= 0) ::fcntl(data[1], F_SETFL, flags | O_NONBLOCK);
  return std::make_unique<SpoolerPort>(child, data[1], errors, output, patienceMs);
}

}  // namespace

PrinterSettings PrinterSettingsFromEnvironment() {
  PrinterSettings settings;
  settings.destination = Environment(std::string(kPrinterVariable).c_str());
  settings.queue = Environment("LPDEST");
  if (settings.queue.empty()) settings.queue = Environment("PRINTER");
  settings.options = Environment(std::string(kPrinterOptionsVariable).c_str());
  return settings;
}

std::vector<std::string> SpoolerArguments(const PrinterSettings& settings, std::string_view title) {
  // 12 characters an inch give at least 87 columns on A4 within half-inch margins (10 would give
  // 77 at the usual quarter inch), 6 lines an inch at least 60 lines on Letter.
  std::vector<std::string> arguments = {"-t", title.empty() ? std::string("Vermol") : std::string(title)};
  if (!settings.queue.empty()) arguments.insert(arguments.end(), {"-d", settings.queue});
  arguments.insert(arguments.end(), {"-o", "cpi=12", "-o", "lpi=6"});
  std::string word;
  for (const char c : settings.options + ' ') {
    if (c != ' ' && c != '\t' && c != '\n') {
      word += c;
    } else if (!word.empty()) {
      arguments.push_back(std::move(word));
      word.clear();
    }
  }
  return arguments;
}

std::string JobIdInSpoolerOutput(std::string_view output) {
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = start;
    while (end < output.size() && static_cast<unsigned char>(output[end]) > ' ') ++end;
    const std::string_view word = output.substr(start, end - start);
    const std::size_t dash = word.rfind('-');
    if (dash != std::string_view::npos && dash > 0 && dash + 1 < word.size() &&
        word.find_first_not_of("0123456789", dash + 1) == std::string_view::npos) {
      return std::string(word);
    }
    start = end + 1;
  }
  return {};
}

std::unique_ptr<PrinterPort> OpenPrinter(const PrinterSettings& settings, std::string_view title, int patienceMs) {
  if (settings.destination.empty() || settings.destination == kSpoolerSetting) {
    return OpenSpooler(settings, title, patienceMs);
  }
  const std::string& path = settings.destination;
  // Opened without waiting (a pipe with no reader is not reachable), and written to so too: a
  // pipe or a device that takes nothing for the whole patience is given up.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) return std::make_unique<UnreachablePort>(SystemReason(path, errno));
  return std::make_unique<DescriptorPort>(fd, path, patienceMs);
}

}  // namespace vermol
