#include "shell/idle_save.h"

namespace vermol {

bool IdleSaveTimer::Pass(std::uint16_t clockMinute) {
  if (eventSeen_) {
    lastEventMinute_ = clockMinute;
    eventSeen_ = false;
    return false;
  }
  // Unsigned: a minute that went back (the hour changed) counts as more than one minute on.
  if (static_cast<std::uint16_t>(clockMinute - lastEventMinute_) > 1) {
    eventSeen_ = true;  // the next pass starts a new two-minute period
    return true;
  }
  return false;
}

}  // namespace vermol
