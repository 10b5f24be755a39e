#pragma once
// The automatic save after two minutes without input, counted in clock minutes: each idle pass
// after an event remembers the minute; a later pass more than one minute further on saves.
#include <cstdint>

namespace vermol {

class IdleSaveTimer {
 public:
  // An event was delivered (GetEvent).
  void NoteEvent() { eventSeen_ = true; }
  // One idle pass with the clock's current minute; true when the patient is to be saved now.
  bool Pass(std::uint16_t clockMinute);

 private:
  bool eventSeen_ = true;             // EventSeen: the first pass only records the minute
  std::uint16_t lastEventMinute_ = 0; // LastEventMinute
};

}  // namespace vermol
