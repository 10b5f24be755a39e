#pragma once
// The one seam between the views and the outside screen and keyboard. Views never touch it: the
// program paints the view tree into its ScreenBuffer and hands it to Flush before waiting.
#include <cstdint>
#include <stdexcept>

#include "platform/terminal/geometry.h"

namespace vermol {

class ScreenBuffer;

enum class InputKind {
  kKey,        // keyCode holds a DOS key code (scan code * 256 + character code)
  kTimeout,    // nothing arrived within the time asked
  kResize,     // the terminal changed size; the next Flush redraws everything
  kTerminate,  // SIGTERM, SIGHUP or the terminal went away: save and leave
  kMouse,      // a click or a turn of the wheel (mouse and where)
};

// What the mouse did: a click of the left button, the second click of a double click, the wheel.
enum class MouseAction : std::uint8_t { kNone, kClick, kDoubleClick, kWheelUp, kWheelDown };

struct TerminalInput {
  InputKind kind = InputKind::kTimeout;
  std::uint16_t keyCode = 0;
  int signal = 0;  // kTerminate: the signal that asked for it (0: the terminal went away)
  MouseAction mouse = MouseAction::kNone;  // kMouse
  Point where{};                           // kMouse: the cell, in screen coordinates
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Columns and rows the terminal has now.
  virtual Point Size() const = 0;
  // Shows the buffer (only what changed since the last Flush) and places the caret.
  virtual void Flush(const ScreenBuffer& screen, Point caret, bool caretVisible) = 0;
  // Waits at most timeoutMs milliseconds (0: just look, negative: no limit) for one input.
  virtual TerminalInput WaitForInput(int timeoutMs) = 0;
  // The console bell (a rejected key in the name box).
  virtual void Bell() = 0;
  // A tone of hz for ms milliseconds; without a speaker this sounds the bell.
  virtual void Tone(int hz, int ms) = 0;
  // Gives the terminal back as it was found; safe to call more than once.
  virtual void Restore() = 0;
};

// Thrown out of the event loops when the terminal asked the program to end (after the
// application has saved what it must); the main sequence catches it, restores and exits.
class TerminationRequested : public std::runtime_error {
 public:
  explicit TerminationRequested(int signal = 0)
      : std::runtime_error("terminal asked the program to end"), signal_(signal) {}
  // The signal that asked (0: the terminal went away); the program ends with 128 + it.
  int Signal() const { return signal_; }

 private:
  int signal_;
};

}  // namespace vermol
