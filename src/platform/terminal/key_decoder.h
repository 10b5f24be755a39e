#pragma once
// Turns the bytes a terminal sends into DOS key codes and mouse reports, one byte at a time with
// the time it arrived, so that a lone Esc is told from Alt-x by a short delay. The key strings of
// the terminal's own description come first; the common xterm and VT forms (with their modifier
// parameters) stand behind them for keys a description leaves out.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/terminal.h"

namespace vermol {

// One key string of a terminal description and the key code it stands for.
struct KeySequence {
  std::string bytes;
  std::uint16_t keyCode = 0;
};

class KeyDecoder {
 public:
  // Two left clicks on one cell within this time make a double click.
  static constexpr int kDoubleClickMs = 400;

  explicit KeyDecoder(int escDelayMs = 25, std::vector<KeySequence> sequences = {})
      : escDelayMs_(escDelayMs), sequences_(std::move(sequences)) {}

  // One byte received at nowMs (any monotonic milliseconds).
  void Feed(std::uint8_t byte, std::int64_t nowMs);
  // No byte came: completes a lone Esc (or a cut sequence) once the delay has passed.
  void Tick(std::int64_t nowMs);
  // When a partial sequence waits: the time at which Tick completes it.
  std::optional<std::int64_t> Deadline() const;
  // The next decoded input (a key or a mouse report), oldest first.
  std::optional<TerminalInput> NextInput();
  // The next key, passing over mouse reports before it.
  std::optional<std::uint16_t> Next();

 private:
  void PushKey(std::uint16_t code);
  void PushMouse(int button, bool press, int column, int row, std::int64_t nowMs);
  bool MatchSequence(std::uint8_t byte);
  // SGR ("ESC [ < b ; x ; y M|m") and X10 ("ESC [ M b x y") mouse reports.
  bool FeedMouse(std::uint8_t byte, std::int64_t nowMs);

  int escDelayMs_;
  std::vector<KeySequence> sequences_;
  std::string pending_;
  std::int64_t pendingSince_ = 0;
  std::deque<TerminalInput> inputs_;
  std::optional<std::int64_t> lastClickMs_;
  Point lastClick_{};
};

}  // namespace vermol
