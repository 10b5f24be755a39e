// Runs a full-screen program on a fresh 80 x 25 pseudo-terminal whose input already holds Alt-X
// (Esc x), copies what it writes to standard output until it ends, and exits with its status: the
// program starts, paints its screens, reads the key and ends. With --until TEXT it also writes to
// standard error how many milliseconds after the start TEXT had been written to the terminal.
//   run_in_terminal [--until TEXT] PROGRAM [ARG ...]
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  int first = 1;
  std::string_view until;
  if (argc > 3 && std::string_view(argv[1]) == "--until") {
    until = argv[2];
    first = 3;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: run_in_terminal [--until TEXT] PROGRAM [ARG ...]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 2;
  }
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);  // a terminal that takes UTF-8, whatever this one is
    execvp(argv[first], argv + first);
    std::perror(argv[first]);
    _exit(127);
  }
  const char altX[] = "\033x";
  if (write(terminal, altX, sizeof altX - 1) != static_cast<ssize_t>(sizeof altX - 1)) return 2;
  std::string written;
  bool seen = until.empty();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      std::fwrite(buffer, 1, static_cast<std::size_t>(n), stdout);
      if (!seen) {
        written.append(buffer, static_cast<std::size_t>(n));
        if (written.find(until) != std::string::npos) {
          seen = true;
          const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
          std::fprintf(stderr, "%.3f\n", elapsed.count());
        }
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EIO once the program and its terminal are gone
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!seen) std::fprintf(stderr, "never written: %.*s\n", static_cast<int>(until.size()), until.data());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
