#include "reports/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

std::string SystemReason(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// The spooler's end when it said nothing: a signal, or its exit status.
std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return std::string(kSpooler) + ": " + strsignal(WTERMSIG(status));
  return std::string(kSpooler) + ": exit status " + std::to_string(WEXITSTATUS(status));
}

// Writes everything; false with the errno of the failure (a write that takes nothing is EIO).
bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A descriptor written to, keeping the first failure: the file or device itself, or the pipe to
// the spooler (SIGPIPE is ignored by the program, so a reader that went away is EPIPE here).
class DescriptorPort : public PrinterPort {
 public:
  DescriptorPort(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~DescriptorPort() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Write(std::string_view bytes) override {
    if (error_ != 0) return false;
    if (WriteAll(fd_, bytes, error_)) {
      accepted_ = accepted_ || !bytes.empty();
      return true;
    }
    return false;
  }
  std::optional<PrinterFailure> Close() override {
    if (::close(fd_) != 0 && errno != EINTR && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ == 0) return std::nullopt;
    return PrinterFailure{SystemReason(name_, error_), accepted_};
  }

 private:
  int fd_;
  std::string name_;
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
  SpoolerPort(pid_t child, int input, int errors, int output)
      : child_(child), input_(input, kSpooler), errors_(errors), output_(output) {}
  ~SpoolerPort() override {
    if (child_ > 0) Close();
  }
  bool Write(std::string_view bytes) override { return input_.Write(bytes); }
  std::optional<PrinterFailure> Close() override {
    std::optional<PrinterFailure> failure = input_.Close();  // the spooler sees the end of the report
    int status = 0;
    pid_t waited;
    do {
      waited = ::waitpid(child_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    const int waitError = errno;
    child_ = -1;
    const std::string words = OneLine(ReadBack(errors_));
    jobId_ = JobIdInSpoolerOutput(ReadBack(output_));
    if (waited < 0) return PrinterFailure{SystemReason(kSpooler, waitError), false};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return failure;
    // The spooler refused the job: nothing of it is printed.
    return PrinterFailure{words.empty() ? HowItEnded(status) : words, false};
  }
  std::string JobId() const override { return jobId_; }

 private:
  pid_t child_;
  DescriptorPort input_;
  int errors_;
  int output_;
  std::string jobId_;
};

void CloseBoth(int fds[2]) {
  ::close(fds[0]);
  ::close(fds[1]);
}

// Runs lp with its standard output and its standard error kept. A second pipe, closed by a
// successful exec, tells whether the spooler exists at all.
std::unique_ptr<PrinterPort> OpenSpooler(const PrinterSettings& settings, std::string_view title) {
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
  return std::make_unique<SpoolerPort>(child, data[1], errors, output);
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

std::unique_ptr<PrinterPort> OpenPrinter(const PrinterSettings& settings, std::string_view title) {
  if (settings.destination.empty() || settings.destination == kSpoolerSetting) {
    return OpenSpooler(settings, title);
  }
  const std::string& path = settings.destination;
  // Opened without waiting (a pipe with no reader is not reachable), then written to normally.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) return std::make_unique<UnreachablePort>(SystemReason(path, errno));
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return std::make_unique<UnreachablePort>(SystemReason(path, error));
  }
  return std::make_unique<DescriptorPort>(fd, path);
}

}  // namespace vermol
