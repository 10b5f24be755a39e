#pragma once
// Turns the bytes a terminal sends (xterm, tmux, the Linux console) into DOS key codes, one byte
// at a time with the time it arrived, so that a lone Esc is told from Alt-x by a short delay.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace vermol {

class KeyDecoder {
 public:
  explicit KeyDecoder(int escDelayMs = 25) : escDelayMs_(escDelayMs) {}

  // One byte received at nowMs (any monotonic milliseconds).
  void Feed(std::uint8_t byte, std::int64_t nowMs);
  // No byte came: completes a lone Esc (or a cut sequence) once the delay has passed.
  void Tick(std::int64_t nowMs);
  // When a partial sequence waits: the time at which Tick completes it.
  std::optional<std::int64_t> Deadline() const;
  // The next decoded key, oldest first.
  std::optional<std::uint16_t> Next();

 private:
  int escDelayMs_;
  std::string pending_;
  std::int64_t pendingSince_ = 0;
  std::deque<std::uint16_t> keys_;
};

}  // namespace vermol
