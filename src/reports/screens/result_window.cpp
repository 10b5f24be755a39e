#include "reports/screens/result_window.h"

#include "screen_kit/commands.h"
#include "screen_kit/screen_host.h"

namespace vermol {

bool EndsResultWindow(std::uint16_t command) {
  return command == cmd::kQuit || command == cmd::kCancel || command == cmd::kStart || command == cmd::kGoToSymptom;
}

std::uint16_t RunResultWindow(StandardWindow& window, Group& owner) {
  std::uint16_t result;
  do {
    result = ExecuteModal(window, owner);
  } while (!EndsResultWindow(result));
  return result == cmd::kCancel ? 0 : result;
}

bool TakeEndingCommand(StandardWindow& window, Event& event) {
  if (event.kind != kEvCommand || !EndsResultWindow(event.command)) return false;
  window.EndModal(event.command);
  event.Clear();
  return true;
}

}  // namespace vermol
