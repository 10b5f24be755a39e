// The real terminal driver in a child process on a pseudo-terminal: bytes typed on the terminal
// come back as key codes, signals as resize and terminate, and the screen goes out as UTF-8.
#include "platform/terminal/ncurses_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/terminal/screen_buffer.h"
#include "platform/views/event.h"

namespace vermol {
namespace {

// A guard against a hung child, not a speed check.
constexpr int kPatienceMs = 5000;

struct Report {
  int kind;
  int keyCode;
};

[[noreturn]] void RunChild(int reportFd, const char* term) {
  setenv("TERM", term, 1);
  const rlimit noCore{0, 0};  // the crash test leaves no core file
  setrlimit(RLIMIT_CORE, &noCore);
  try {
    NcursesTerminal terminal;
    ScreenBuffer screen(80, 25);
    screen.Write(0, 0, "\x82t\xA4", 0x1F, Rect(0, 0, 80, 25));  // "étñ"
    terminal.Flush(screen, {0, 0}, false);
    for (;;) {
      const TerminalInput input = terminal.WaitForInput(-1);
      const Report report{static_cast<int>(input.kind), input.keyCode};
      if (write(reportFd, &report, sizeof report) != sizeof report) _exit(3);
      if (input.kind == InputKind::kTerminate) {
        terminal.Restore();
        _exit(0);
      }
    }
  } catch (...) {
    _exit(2);
  }
}

class NcursesTerminalPty : public ::testing::Test {
 protected:
  void Start(unsigned short rows, unsigned short columns, const char* term = "xterm") {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    winsize size{rows, columns, 0, 0};
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(fds[0]);
      RunChild(fds[1], term);
    }
    close(fds[1]);
    reports_ = fds[0];
  }

  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (reports_ >= 0) close(reports_);
  }

  // Reads what the child wrote on the terminal, waiting at most ms for it; the child must never
  // block on a full pty.
  void Drain(int ms) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, ms) > 0 && (fd.revents & POLLIN)) {
      char bytes[4096];
      const ssize_t n = read(master_, bytes, sizeof bytes);
      if (n > 0) output_.append(bytes, static_cast<std::size_t>(n));
    }
  }

  // Waits for the child's next report.
  bool NextReport(Report& report) {
    for (int waited = 0; waited < kPatienceMs; waited += 10) {
      pollfd fd{reports_, POLLIN, 0};
      if (poll(&fd, 1, 0) > 0) return read(reports_, &report, sizeof report) == sizeof report;
      Drain(10);
    }
    return false;
  }

  bool OutputContains(const std::string& text) {
    for (int waited = 0; waited < kPatienceMs && output_.find(text) == std::string::npos; waited += 10) Drain(10);
    return output_.find(text) != std::string::npos;
  }

  // Waits for the child to end and gives its wait status, reading what it writes meanwhile. Each
  // round really waits: a closed pseudo-terminal makes Drain return at once.
  int EndStatus() {
    int status = 0;
    for (int waited = 0; waited < kPatienceMs && waitpid(child_, &status, WNOHANG) == 0; waited += 10) {
      Drain(0);
      poll(nullptr, 0, 10);
    }
    child_ = -1;
    Drain(10);
    return status;
  }

  // Waits for the child, which restores the terminal when it ends.
  void WaitForExit() {
    const int status = EndStatus();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  void Type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  pid_t child_ = -1;
  int master_ = -1;
  int reports_ = -1;
  std::string output_;
};

TEST_F(NcursesTerminalPty, KeysSignalsAndUtf8Output) {
  Start(25, 80);
  EXPECT_TRUE(OutputContains("\xC3\xA9t\xC3\xB1")) << "the cp850 cells go out as UTF-8";

  struct Typed {
    std::string bytes;
    std::uint16_t keyCode;
  };
  const Typed typed[] = {
      {"\x1bx", key::kAltX},         {"\x1b[3;2~", key::kShiftDel}, {"\xC3\xA9", 0x0082},
      {"\x1b", key::kEsc},           {"\x7f", key::kBackspace},     {"\r", key::kEnter},
      {"\x1bOP", key::kF1},          {"\x1b[6~", key::kPgDn},
  };
  for (const Typed& t : typed) {
    Type(t.bytes);
    Report report{};
    ASSERT_TRUE(NextReport(report));
    EXPECT_EQ(report.kind, static_cast<int>(InputKind::kKey));
    EXPECT_EQ(report.keyCode, t.keyCode);
  }

  // Ctrl-Z where no shell can continue the program (it leads its own session here): the stop is
  // skipped and the screen redrawn, as after a resize.
  Type("\x1a");
  {
    Report report{};
    ASSERT_TRUE(NextReport(report));
    EXPECT_EQ(report.kind, static_cast<int>(InputKind::kResize));
  }

  winsize bigger{30, 100, 0, 0};
  ioctl(master_, TIOCSWINSZ, &bigger);
  kill(child_, SIGWINCH);
  Report report{};
  ASSERT_TRUE(NextReport(report));
  EXPECT_EQ(report.kind, static_cast<int>(InputKind::kResize));

  kill(child_, SIGTERM);
  // ncurses may report the same resize once more (its own KEY_RESIZE besides our signal); a
  // repeated resize only repaints, so it is passed over here.
  do {
    ASSERT_TRUE(NextReport(report));
  } while (report.kind == static_cast<int>(InputKind::kResize));
  EXPECT_EQ(report.kind, static_cast<int>(InputKind::kTerminate));
  WaitForExit();
  EXPECT_TRUE(OutputContains("\x1b[?1049l")) << "the terminal's own screen is given back";
}

TEST_F(NcursesTerminalPty, ASmallTerminalShowsTheNoticeInsteadOfTheScreen) {
  Start(20, 60);
  EXPECT_TRUE(OutputContains("Ventana demasiado peque\xC3\xB1" "a: se necesitan 80 \xC3\x97 25 caracteres."));
  EXPECT_TRUE(OutputContains("resize -s 25 80")) << "and how to get the room";
  EXPECT_EQ(output_.find("\xC3\xA9t\xC3\xB1"), std::string::npos);
}

// xterm's 80 x 24 is asked to become 80 x 25; a terminal that follows gets the screen.
TEST_F(NcursesTerminalPty, ASmallTerminalIsAskedToGrowAndOneThatFollowsShowsTheScreen) {
  Start(24, 80);
  ASSERT_TRUE(OutputContains("\x1b[8;25;80t"));
  winsize grown{25, 80, 0, 0};
  ioctl(master_, TIOCSWINSZ, &grown);
  kill(child_, SIGWINCH);
  EXPECT_TRUE(OutputContains("\xC3\xA9t\xC3\xB1"));
}

TEST_F(NcursesTerminalPty, AFullSizeTerminalIsNotAskedToResize) {
  Start(25, 80);
  ASSERT_TRUE(OutputContains("\xC3\xA9t\xC3\xB1"));
  EXPECT_EQ(output_.find("\x1b[8;"), std::string::npos);
}

// A crash gives the terminal back from its handler (its modes, its screen, the cursor, no mouse
// reports) and still ends by the signal.
TEST_F(NcursesTerminalPty, ACrashSignalGivesTheTerminalBack) {
  for (int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
    Start(25, 80);
    ASSERT_TRUE(OutputContains("\xC3\xA9t\xC3\xB1")) << crash;
    termios modes{};
    ASSERT_EQ(tcgetattr(master_, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "raw while it runs";
    kill(child_, crash);
    const int status = EndStatus();
    // The action found at start ends it: the signal's own, or a sanitizer's report and exit.
    const bool endedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == crash;
    const bool endedByReport = WIFEXITED(status) && WEXITSTATUS(status) != 0;
    EXPECT_TRUE(endedBySignal || endedByReport) << crash << ", status " << status;
    const std::size_t screen = output_.rfind("\xC3\xA9t\xC3\xB1");
    EXPECT_NE(output_.find("\x1b[?1049l", screen), std::string::npos) << crash << ": the terminal's own screen";
    EXPECT_NE(output_.find("\x1b[?25h", screen), std::string::npos) << crash << ": the cursor";
    EXPECT_NE(output_.find("\x1b[?1000l", screen), std::string::npos) << crash << ": no mouse reports";
    ASSERT_EQ(tcgetattr(master_, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO)) << crash << ": its modes";
    close(master_);
    close(reports_);
    output_.clear();
  }
  master_ = reports_ = -1;
}

// Without cursor addressing there is no screen to show: refused as an unknown TERM is.
TEST_F(NcursesTerminalPty, ATerminalThatCannotPlaceTheCursorIsRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    Start(25, 80, term);
    const int status = EndStatus();
    ASSERT_TRUE(WIFEXITED(status)) << term << ", status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 2) << term << ": the constructor threw; output: " << output_;
    close(master_);
    close(reports_);
  }
  master_ = reports_ = -1;
}

// Terminals without a screen of their own for full-screen programs: after the program, the shell's
// prompt comes on a cleared screen, not under the program's last one.
class BareTerminalPty : public NcursesTerminalPty, public ::testing::WithParamInterface<const char*> {};

TEST_P(BareTerminalPty, TheLastScreenIsClearedOnTheWayOut) {
  Start(25, 80, GetParam());
  ASSERT_TRUE(OutputContains("\xC3\xA9t\xC3\xB1"));
  kill(child_, SIGTERM);
  WaitForExit();
  const std::size_t lastScreen = output_.rfind("\xC3\xA9t\xC3\xB1");
  EXPECT_NE(output_.find("\x1b[H\x1b[J", lastScreen), std::string::npos) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Terminals, BareTerminalPty, ::testing::Values("linux", "vt100"));

}  // namespace
}  // namespace vermol
