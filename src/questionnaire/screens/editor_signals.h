#pragma once
// What the questionnaire windows send themselves: a command or a key put in the host's one pending
// slot, which the next event request hands to whichever window runs then.
#include "screen_kit/screen_host.h"

namespace vermol {

// Command 10 (accept): the window that runs next goes on at once, as if Enter had been pressed.
void PostCommand(ScreenHost& host);
// The key '?': the main menu that runs next opens the case summary at once.
void PostKey(ScreenHost& host);

}  // namespace vermol
