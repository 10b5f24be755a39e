#pragma once
// A terminal for tests: a script of input steps, the flushed screen readable as text and
// attributes, bells and tones counted. When the script runs dry and the program waits again,
// WaitForInput throws ScriptExhausted, so a test never hangs.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/clock.h"
#include "platform/terminal/pc_keyboard.h"
#include "platform/terminal/screen_buffer.h"
#include "platform/terminal/terminal.h"

namespace vermol {

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the headless script has no more input") {}
};

struct ScriptStep {
  enum class Kind { kKey, kTimeout, kTerminate, kResize, kRun, kMouse };
  Kind kind = Kind::kKey;
  std::uint16_t keyCode = 0;
  int seconds = 0;
  std::function<void()> action;
  Point size{};  // kResize: the terminal's new size (none: unchanged)
  MouseAction mouse = MouseAction::kNone;  // kMouse, at the cell held in size

  static ScriptStep Key(std::uint16_t code) { return {Kind::kKey, code, 0, {}}; }
  // A wait that times out after moving the fake clock forward by seconds.
  static ScriptStep Timeout(int seconds = 1) { return {Kind::kTimeout, 0, seconds, {}}; }
  static ScriptStep Terminate() { return {Kind::kTerminate, 0, 0, {}}; }
  static ScriptStep Resize() { return {Kind::kResize, 0, 0, {}}; }
  static ScriptStep ResizeTo(Point size) { return {Kind::kResize, 0, 0, {}, size}; }
  // The mouse at a cell (screen coordinates): a click, a double click's second click, the wheel.
  static ScriptStep Mouse(MouseAction action, Point cell) { return {Kind::kMouse, 0, 0, {}, cell, action}; }
  // Runs between two inputs (for instance to look at the screen), then the script goes on.
  static ScriptStep Run(std::function<void()> action) { return {Kind::kRun, 0, 0, std::move(action)}; }
};

class HeadlessTerminal : public Terminal {
 public:
  // clock (optional) is advanced by timeout steps.
  explicit HeadlessTerminal(FakeClock* clock = nullptr, Point size = {80, 25});

  // Appending to the script.
  HeadlessTerminal& Add(ScriptStep step);
  HeadlessTerminal& Add(std::initializer_list<ScriptStep> steps);
  HeadlessTerminal& Key(std::uint16_t code) { return Add(ScriptStep::Key(code)); }
  // One key step per byte of a cp850 string, coded by KeyCodeOfChar.
  HeadlessTerminal& Keys(std::string_view cp850);
  std::size_t StepsLeft() const { return script_.size(); }

  // The last flushed screen.
  const ScreenBuffer& Screen() const { return screen_; }
  std::vector<std::string> Lines() const;           // cp850, one per row
  std::string Line(int y) const;                   // cp850
  std::string LineUtf8(int y) const;
  std::uint8_t Attribute(int x, int y) const;
  Point Caret() const { return caret_; }
  bool CaretVisible() const { return caretVisible_; }
  int FlushCount() const { return flushes_; }
  int BellCount() const { return bells_; }
  int ToneCount() const { return tones_; }
  bool Restored() const { return restored_; }

  Point Size() const override { return size_; }
  void Flush(const ScreenBuffer& screen, Point caret, bool caretVisible) override;
  TerminalInput WaitForInput(int timeoutMs) override;
  void Bell() override { ++bells_; }
  void Tone(int, int) override { ++tones_; }
  void Restore() override { restored_ = true; }

 private:
  FakeClock* clock_;
  Point size_;
  std::deque<ScriptStep> script_;
  ScreenBuffer screen_;
  Point caret_;
  bool caretVisible_ = false;
  int flushes_ = 0;
  int bells_ = 0;
  int tones_ = 0;
  bool restored_ = false;
};

}  // namespace vermol
