#pragma once
// What the windows stacked over the case summary share: Alt-X, Esc and F1 end them, and so does a
// symptom chosen to go to (every one of them then closes and the walk goes there).
#include <cstdint>

#include "platform/views/event.h"
#include "platform/views/group.h"
#include "screen_kit/standard_window.h"

namespace vermol {

bool EndsResultWindow(CommandId command);
// Runs the window in the owner until it ends; Esc gives 0, so the window below stays open.
CommandId RunResultWindow(StandardWindow& window, Group& owner);
// Ends the window on an ending command; returns whether it took the event.
bool TakeEndingCommand(StandardWindow& window, Event& event);

}  // namespace vermol
