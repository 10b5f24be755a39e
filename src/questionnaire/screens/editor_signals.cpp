/*
 * Builds the two events, an accept command and a '?' key, and puts them in the host.
 */
#include "questionnaire/screens/editor_signals.h"

#include "platform/terminal/pc_keyboard.h"
#include "screen_kit/commands.h"

namespace vermol {

void PostCommand(ScreenHost& host) { host.PutEvent(Event::Command(cmd::kOk)); }

void PostKey(ScreenHost& host) { host.PutEvent(Event::Key(KeyCodeOfChar('?'))); }

}  // namespace vermol
