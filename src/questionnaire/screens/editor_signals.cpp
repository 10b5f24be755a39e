#include "questionnaire/screens/editor_signals.h"

#include "dialogs/commands.h"
#include "platform/terminal/pc_keyboard.h"
#include "shell/application_frame.h"

namespace vermol {

void PostCommand() { TheApplication->PutEvent(Event::Command(cmd::kOk)); }

void PostKey() { TheApplication->PutEvent(Event::Key(KeyCodeOfChar('?'))); }

}  // namespace vermol
