#include "platform/terminal/ncurses_terminal.h"

#include <curses.h>
#include <term.h>
#undef lines  // term.h names every capability; these names are ours
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>
#include <utility>

#include "platform/system/termination_signal.h"
#include "platform/terminal/cp850.h"
#include "platform/terminal/cp850_literal.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pc_keyboard.h"
#include "platform/terminal/screen_buffer.h"
#include "platform/terminal/screen_diff.h"
#include "platform/terminal/text_layout.h"

namespace vermol {

namespace {

constexpr int kEscDelayMs = 25;
// What is missing, and how to get it.
constexpr std::string_view kTooSmallNotice =
    "\x03Ventana demasiado pequeña: se necesitan 80 × 25 caracteres.\r"_cp850
    "\x03" "Agrande la ventana, o antes de iniciar: resize -s 25 80";
// How long the start waits for a terminal that was asked to grow: emulators answer within a few
// milliseconds, and one that ignores the request must not hold the start up.
constexpr int kResizeAnswerMs = 300;
// Signals through the self-pipe: those that end the program after a save, SIGWINCH (the size
// changed), SIGTSTP (suspend, as Ctrl-Z) and SIGCONT (back from a stop: the screen is redrawn).
constexpr int kSignals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT};
bool EndsTheProgram(int signal) { return signal != SIGWINCH && signal != SIGTSTP && signal != SIGCONT; }
// Ctrl-Z, which no screen uses: the program is suspended as a shell's job.
constexpr std::uint16_t kCtrlZ = 0x2C1A;
// xterm mouse reports of presses and the wheel, in the SGR form (no limit on the columns).
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";
// Signals of a crash: the terminal is given back before the default action (a core, mostly).
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// The write end of the self-pipe; the handler writes the signal's number and nothing else.
volatile int gSignalPipe = -1;

void OnSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  if (EndsTheProgram(signal)) NoteTerminationSignal();
  if (gSignalPipe >= 0) {
    [[maybe_unused]] const ssize_t n = write(gSignalPipe, &byte, 1);
  }
  errno = saved;
}

// What a crash handler needs, prepared while the program could still allocate: the terminal's own
// exit sequences, its modes as found, and the actions the handlers replaced.
char gExitSequence[512];
std::size_t gExitLength = 0;
termios gFoundModes{};
bool gHaveModes = false;
struct sigaction gCrashSaved[std::size(kCrashSignals)] = {};
volatile sig_atomic_t gCrashArmed = 0;

void OnCrash(int signal) {
  if (gCrashArmed) {
    gCrashArmed = 0;
    for (std::size_t done = 0; done < gExitLength;) {
      const ssize_t n = write(STDOUT_FILENO, gExitSequence + done, gExitLength - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (gHaveModes) tcsetattr(STDIN_FILENO, TCSANOW, &gFoundModes);
  }
  // The action found at start (the default, or a sanitizer's report) then gets the signal.
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == signal) sigaction(signal, &gCrashSaved[i], nullptr);
  raise(signal);
}

// Sequences of our own go straight to the terminal: ncurses keeps its output in a buffer of its
// own, and putp's would wait in stdio's until the end.
void WriteNow(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Appends a terminfo string capability (when the terminal has it) to the crash exit sequence.
void AddExitCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(value);
  if (gExitLength + length > sizeof gExitSequence) return;
  std::memcpy(gExitSequence + gExitLength, value, length);
  gExitLength += length;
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

// The key strings of the current terminal description that start with Esc (single bytes are
// decoded alike on every terminal).
std::vector<KeySequence> CurrentKeySequences() {
  static constexpr struct {
    const char* capability;
    std::uint16_t keyCode;
  } kKeys[] = {
      {"kf1", key::kF1},       {"kf2", key::kF2},       {"kf3", key::kF3},     {"kf4", key::kF4},
      {"kf5", key::kF5},       {"kf6", key::kF6},       {"kf7", key::kF7},     {"kf8", key::kF8},
      {"kf9", key::kF9},       {"kf10", key::kF10},     {"kcuu1", key::kUp},   {"kcud1", key::kDown},
      {"kcub1", key::kLeft},   {"kcuf1", key::kRight},  {"kpp", key::kPgUp},   {"knp", key::kPgDn},
      {"khome", key::kHome},   {"kend", key::kEnd},     {"kich1", key::kIns},  {"kdch1", key::kDel},
      {"kDC", key::kShiftDel}, {"kIC", key::kShiftIns}, {"kcbt", key::kShiftTab}, {"kent", key::kEnter},
  };
  std::vector<KeySequence> sequences;
  for (const auto& k : kKeys) {
    const char* value = tigetstr(k.capability);
    if (value == nullptr || value == reinterpret_cast<char*>(-1) || value[0] != '\x1b' || value[1] == '\0') continue;
    sequences.push_back({value, k.keyCode});
  }
  return sequences;
}

}  // namespace

std::vector<KeySequence> KeySequencesOf(const std::string& terminalType) {
  TERMINAL* const previous = cur_term;
  int error = 0;
  if (setupterm(terminalType.c_str(), STDOUT_FILENO, &error) != OK) {
    set_curterm(previous);
    throw std::runtime_error("no terminal description for " + terminalType);
  }
  std::vector<KeySequence> sequences = CurrentKeySequences();
  del_curterm(set_curterm(previous));
  return sequences;
}

struct NcursesTerminal::State : CellWriter {
  SCREEN* screen = nullptr;
  int pipe[2] = {-1, -1};
  struct sigaction saved[std::size(kSignals)] = {};
  bool restored = false;
  bool tooSmall = false;
  int pendingSignal = 0;  // a terminate signal that came while the start waited for a resize
  bool mouse = false;  // mouse reports asked of the terminal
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

  // A terminal smaller than the screen is asked to grow to 80 x 25 (the xterm window operation,
  // which most emulators honour); the answer is a SIGWINCH, awaited for a short while at most.
  void AskForRoom() {
    auto bigEnough = [] {
      winsize size{};
      return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row >= 25 && size.ws_col >= 80;
    };
    if (bigEnough()) return;
    static constexpr char kRequest[] = "\x1b[8;25;80t";
    std::fflush(stdout);
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, kRequest, sizeof kRequest - 1);
    const std::int64_t deadline = NowMs() + kResizeAnswerMs;
    for (std::int64_t now = NowMs(); now < deadline && !bigEnough() && pendingSignal == 0; now = NowMs()) {
      pollfd fd{pipe[0], POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(deadline - now)) <= 0) continue;
      char bytes[16];
      for (ssize_t got; (got = read(pipe[0], bytes, sizeof bytes)) > 0;)
        for (ssize_t i = 0; i < got; ++i)
          if (EndsTheProgram(bytes[i])) pendingSignal = bytes[i];
    }
    Resize();
  }

  // Gives the terminal back, stops the program as a job of its shell, and takes the terminal again
  // when the shell continues it; the caller redraws everything.
  void Suspend() {
    if (mouse) WriteNow(kMouseOff);
    endwin();
    std::fflush(stdout);
    struct sigaction stop {}, ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    kill(getpid(), SIGTSTP);  // returns once continued (at once where no shell can continue it)
    sigaction(SIGTSTP, &ours, nullptr);
    refresh();  // takes the terminal's modes and screen again
    if (mouse) WriteNow(kMouseOn);
    Resize();
  }

  // Ctrl-Z suspends here, at the one place that reads the keys; everything else goes on.
  TerminalInput Delivered(const TerminalInput& input) {
    if (input.kind != InputKind::kKey || input.keyCode != kCtrlZ) return input;
    if (!CanSuspend()) return {InputKind::kTimeout, 0};
    Suspend();
    return {InputKind::kResize, 0};
  }

  // A program started with SIGTSTP ignored has no shell that could continue it.
  bool CanSuspend() const {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
      if (kSignals[i] == SIGTSTP) return saved[i].sa_handler != SIG_IGN;
    return false;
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
  gHaveModes = tcgetattr(STDIN_FILENO, &gFoundModes) == 0;
  state_->screen = newterm(nullptr, stdout, stdin);
  if (!state_->screen) throw std::runtime_error("cannot use this terminal (TERM)");
  // A terminal that cannot place the cursor (TERM=dumb, a printing terminal) cannot show a screen.
  if (!HasCapability("cup")) {
    endwin();
    delscreen(state_->screen);
    state_->screen = nullptr;
    throw std::runtime_error("cannot use this terminal (TERM)");
  }
  raw();
  noecho();
  nonl();
  // The keypad's transmit mode, so that the keys send the strings the description gives them.
  keypad(stdscr, TRUE);
  state_->decoder = KeyDecoder(kEscDelayMs, CurrentKeySequences());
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
  // Mouse reports where the description knows the mouse, unless VERMOL_MOUSE=0 leaves it to the
  // terminal (selecting text).
  const char* mouseSetting = std::getenv("VERMOL_MOUSE");
  state_->mouse = HasCapability("kmous") && !(mouseSetting && std::strcmp(mouseSetting, "0") == 0);
  if (state_->mouse) WriteNow(kMouseOn);
  ArmCrashHandlers();
  state_->AskForRoom();
}

void NcursesTerminal::ArmCrashHandlers() {
  // The order of endwin: plain attributes, the caret shown, the keypad and screen given back.
  gExitLength = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) AddExitCapability(name);
  if (state_->mouse && gExitLength + sizeof kMouseOff <= sizeof gExitSequence) {
    std::memcpy(gExitSequence + gExitLength, kMouseOff, sizeof kMouseOff - 1);
    gExitLength += sizeof kMouseOff - 1;
  }
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  crash.sa_flags = SA_NODEFER;
  sigemptyset(&crash.sa_mask);
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &crash, &gCrashSaved[i]);
  gCrashArmed = 1;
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
  if (state_->pendingSignal != 0) return {InputKind::kTerminate, 0, std::exchange(state_->pendingSignal, 0)};
  const std::int64_t start = NowMs();
  for (;;) {
    if (auto input = state_->decoder.NextInput()) return state_->Delivered(*input);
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
      bool suspend = false;
      ssize_t n;
      while ((n = read(state_->pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
          if (EndsTheProgram(bytes[i])) return {InputKind::kTerminate, 0, bytes[i]};
          suspend = suspend || bytes[i] == SIGTSTP;
          resized = true;
        }
      }
      if (suspend && state_->CanSuspend()) {
        state_->Suspend();
        return {InputKind::kResize, 0};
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
    if (auto input = state_->decoder.NextInput()) return state_->Delivered(*input);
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
  if (state_->mouse) WriteNow(kMouseOff);
  if (gCrashArmed) {
    gCrashArmed = 0;
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &gCrashSaved[i], nullptr);
  }
  curs_set(1);
  endwin();
  // A terminal without a screen of its own for full-screen programs (linux, vt100) would keep our
  // last screen under the shell's prompt: it is cleared instead.
  if (!HasCapability("smcup") && HasCapability("clear")) putp(tigetstr("clear"));
  std::fflush(stdout);
}

}  // namespace vermol
