#include "platform/terminal/ncurses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/system/termination_signal.h"
#include "platform/terminal/cp850.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_buffer.h"
#include "platform/terminal/screen_diff.h"
#include "platform/terminal/text_layout.h"

namespace vermol {

namespace {

constexpr int kEscDelayMs = 25;
// cp850: "Ventana demasiado pequeña: se necesitan 80 × 25 caracteres."
constexpr char kTooSmallNotice[] = "\x03Ventana demasiado peque\xA4" "a: se necesitan 80 \x9E 25 caracteres.";
constexpr char kResizeByte = 'W';
constexpr char kTerminateByte = 'T';
constexpr int kSignals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The write end of the self-pipe; the handler does nothing else.
volatile int gSignalPipe = -1;

void OnSignal(int signal) {
  const int saved = errno;
  const char byte = signal == SIGWINCH ? kResizeByte : kTerminateByte;
  if (byte == kTerminateByte) NoteTerminationSignal();
  if (gSignalPipe >= 0) {
    [[maybe_unused]] const ssize_t n = write(gSignalPipe, &byte, 1);
  }
  errno = saved;
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, light gray) in curses order.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool HasCapability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

void EnsureUtf8Locale() {
  setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

struct NcursesTerminal::State : CellWriter {
  SCREEN* screen = nullptr;
  int pipe[2] = {-1, -1};
  struct sigaction saved[std::size(kSignals)] = {};
  bool restored = false;
  bool tooSmall = false;
  int caretShown = -1;
  bool colours = false;
  int fgColours = 8;
  int bgColours = 8;
  int pairOffset = 1;
  std::bitset<16 * 16 + 1> pairMade;  // the pairs given their colours so far
  ScreenDiff diff;
  KeyDecoder decoder{kEscDelayMs};

  // Pairs for every foreground and background the terminal can show: 16 x 16 where it has 16
  // colours and pairs enough, else fewer backgrounds, else 8 x 8 with bold for bright text. Each
  // pair gets its colours when a cell first needs it: a screen uses a handful of the 256, and
  // making them all cost more than painting the first screen.
  void SetUpColours() {
    if (!has_colors() || start_color() == ERR) return;
    colours = true;
    fgColours = COLORS >= 16 ? 16 : 8;
    bgColours = fgColours;
    if (fgColours * bgColours >= COLOR_PAIRS) bgColours = 8;
    if (fgColours * bgColours >= COLOR_PAIRS) fgColours = 8;
    // With exactly 64 pairs, pair 0 (the terminal's default colours) stands in for black on black.
    pairOffset = fgColours * bgColours < COLOR_PAIRS ? 1 : 0;
  }

  void Style(std::uint8_t attr, attr_t& attrs, short& pair) {
    const int fg = attr & 0x0F;
    const int bg = attr >> 4;
    attrs = A_NORMAL;
    pair = 0;
    if (!colours) {
      if (bg != 0) attrs |= A_REVERSE;
      if (fg & 8) attrs |= A_BOLD;
      return;
    }
    if (fgColours == 8 && (fg & 8)) attrs |= A_BOLD;
    const int b = bg % bgColours;
    const int f = fg % fgColours;
    pair = static_cast<short>(pairOffset + b * fgColours + f);
    if (pair > 0 && pair < COLOR_PAIRS && !pairMade[static_cast<std::size_t>(pair)]) {
      pairMade[static_cast<std::size_t>(pair)] = true;
      init_pair(pair, static_cast<short>(kCursesColor[f & 7] + (f & 8)),
                static_cast<short>(kCursesColor[b & 7] + (b & 8)));
    }
  }

  void WriteRun(int x, int y, std::string_view cp850, std::uint8_t attr) override {
    attr_t attrs;
    short pair;
    Style(attr, attrs, pair);
    // The run goes in as arrays of cells: no wrapping, scrolling or width lookups on the way, and
    // the bottom-right cell is drawn like any other.
    std::array<cchar_t, 128> cells;
    for (std::size_t done = 0; done < cp850.size();) {
      const std::size_t count = std::min(cp850.size() - done, cells.size());
      for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(cp850[done + i]);
        const wchar_t glyph[2] = {static_cast<wchar_t>(Cp850ToUnicode(byte)), 0};
        setcchar(&cells[i], glyph, attrs, pair, nullptr);
      }
      mvadd_wchnstr(y, x + static_cast<int>(done), cells.data(), static_cast<int>(count));
      done += count;
    }
  }

  void SetCaret(bool visible) {
    const int wanted = visible ? 1 : 0;
    if (wanted != caretShown) {
      curs_set(wanted);
      caretShown = wanted;
    }
  }

  void ShowNotice() {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    erase();
    const auto lines = LayoutStaticText(kTooSmallNotice, cols, rows);
    const int top = (rows - static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i)
      mvaddstr(top + static_cast<int>(i), 0, Cp850ToUtf8(lines[i]).c_str());
    SetCaret(false);
  }

  void Resize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resize_term(size.ws_row, size.ws_col);
    }
    erase();
    clearok(curscr, TRUE);
    diff.Invalidate();
    tooSmall = false;  // shown again, laid out for the new size, if still too small
  }
};

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("not a terminal");
  EnsureUtf8Locale();
  state_->screen = newterm(nullptr, stdout, stdin);
  if (!state_->screen) throw std::runtime_error("cannot use this terminal (TERM)");
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  state_->SetUpColours();
  erase();
  if (::pipe(state_->pipe) != 0) {
    endwin();
    throw std::runtime_error("cannot create the signal pipe");
  }
  for (int fd : state_->pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gSignalPipe = state_->pipe[1];
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &state_->saved[i]);
}

NcursesTerminal::~NcursesTerminal() {
  Restore();
  if (state_->screen) delscreen(state_->screen);
  for (int fd : state_->pipe)
    if (fd >= 0) close(fd);
}

Point NcursesTerminal::Size() const {
  int rows, cols;
  getmaxyx(stdscr, rows, cols);
  return {cols, rows};
}

void NcursesTerminal::Flush(const ScreenBuffer& screen, Point caret, bool caretVisible) {
  if (state_->restored) return;
  const Point size = Size();
  if (size.x < screen.Width() || size.y < screen.Height()) {
    if (!state_->tooSmall) {
      state_->tooSmall = true;
      state_->ShowNotice();
      refresh();
    }
    state_->diff.Invalidate();
    return;
  }
  if (state_->tooSmall) {
    state_->tooSmall = false;
    erase();
  }
  state_->diff.Apply(screen, *state_);
  if (caretVisible) move(caret.y, caret.x);
  state_->SetCaret(caretVisible);
  refresh();
}

TerminalInput NcursesTerminal::WaitForInput(int timeoutMs) {
  const std::int64_t start = NowMs();
  for (;;) {
    if (const auto code = state_->decoder.Next()) return {InputKind::kKey, *code};
    const std::int64_t now = NowMs();
    int wait = timeoutMs < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, start + timeoutMs - now));
    if (const auto deadline = state_->decoder.Deadline()) {
      const int untilDeadline = static_cast<int>(std::max<std::int64_t>(0, *deadline - now));
      wait = wait < 0 ? untilDeadline : std::min(wait, untilDeadline);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {state_->pipe[0], POLLIN, 0}};
    const int ready = poll(fds, 2, wait);
    if (ready < 0 && errno != EINTR) return {InputKind::kTerminate, 0};
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      char bytes[64];
      bool resized = false;
      ssize_t n;
      while ((n = read(state_->pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
          if (bytes[i] == kTerminateByte) return {InputKind::kTerminate, 0};
          resized = true;
        }
      }
      if (resized) {
        state_->Resize();
        return {InputKind::kResize, 0};
      }
    }
    if (ready > 0 && fds[0].revents) {
      std::uint8_t bytes[256];
      const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return {InputKind::kTerminate, 0};
      const std::int64_t arrived = NowMs();
      for (ssize_t i = 0; i < n; ++i) state_->decoder.Feed(bytes[i], arrived);
    }
    state_->decoder.Tick(NowMs());
    if (const auto code = state_->decoder.Next()) return {InputKind::kKey, *code};
    if (timeoutMs >= 0 && NowMs() - start >= timeoutMs && !state_->decoder.Deadline()) {
      return {InputKind::kTimeout, 0};
    }
  }
}

void NcursesTerminal::Bell() {
  if (!state_->restored) beep();
}

void NcursesTerminal::Tone(int, int) { Bell(); }

void NcursesTerminal::Restore() {
  if (state_->restored) return;
  state_->restored = true;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &state_->saved[i], nullptr);
  gSignalPipe = -1;
  curs_set(1);
  endwin();
  // A terminal without a screen of its own for full-screen programs (linux, vt100) would keep our
  // last screen under the shell's prompt: it is cleared instead.
  if (!HasCapability("smcup") && HasCapability("clear")) putp(tigetstr("clear"));
  std::fflush(stdout);
}

}  // namespace vermol
