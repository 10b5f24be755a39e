#pragma once
// The real terminal: ncursesw for output (UTF-8 cells in the 16 PC colours), raw bytes from
// standard input decoded by KeyDecoder with the key strings of the terminal description, SIGWINCH/SIGTERM/SIGHUP through a self-pipe;
// a crash signal restores the terminal from a handler of its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

#include "platform/terminal/terminal.h"

namespace vermol {

// The key strings the description of terminalType (a TERM value) gives the keys the program uses.
// Throws std::runtime_error when there is no such description.
std::vector<KeySequence> KeySequencesOf(const std::string& terminalType);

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
  // From here on a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE) gives the terminal back before its
  // default action.
  void ArmCrashHandlers();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vermol
