/*
 * Runs a stacked window repeatedly until an ending command comes out of it, which lets a nested
 * window's Esc lead back to its parent.
 */
#include "reports/screens/result_window.h"

#include "screen_kit/commands.h"
#include "screen_kit/screen_host.h"

namespace vermol {

bool EndsResultWindow(CommandId command) {
  return command == cmd::kQuit || command == cmd::kCancel || command == cmd::kStart || command == cmd::kGoToSymptom;
}

CommandId RunResultWindow(StandardWindow& window, Group& owner) {
  CommandId result;
  do {
    result = ExecuteModal(window, owner);
  } while (!EndsResultWindow(result));
  // kCancel ended this window; passed on unchanged, it would end the parent as well.
  return result == cmd::kCancel ? cmd::kNone : result;
}

bool TakeEndingCommand(StandardWindow& window, Event& event) {
  if (event.kind != kEvCommand || !EndsResultWindow(event.command)) return false;
  window.EndModal(event.command);
  event.Clear();
  return true;
}

}  // namespace vermol
