#pragma once
// The real terminal: ncursesw for output (UTF-8 cells in the 16 PC colours), raw bytes from
// standard input decoded by KeyDecoder, SIGWINCH/SIGTERM/SIGHUP through a self-pipe.
#include <memory>

#include "platform/terminal/terminal.h"

namespace vermol {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal (TERM honoured). Throws std::runtime_error when there is none.
  NcursesTerminal();
  ~NcursesTerminal() override;  // restores

  Point Size() const override;
  void Flush(const ScreenBuffer& screen, Point caret, bool caretVisible) override;
  TerminalInput WaitForInput(int timeoutMs) override;
  void Bell() override;
  void Tone(int hz, int ms) override;
  void Restore() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vermol
