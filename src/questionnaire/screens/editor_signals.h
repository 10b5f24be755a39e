#pragma once
// What the profile editor sends the windows it opens next: a command or a key put in the host's one
// pending slot, which the next event request hands to whichever window runs then. Only these two
// go as events, because each stands for a key the practitioner would press in that window: the
// window's own handling of it applies (the walk's levels follow their targets in their own loop).
#include "screen_kit/screen_host.h"

namespace vermol {

// Command 10 (accept): the name page takes a case left pending on at once, as if Enter had been pressed.
void PostCommand(ScreenHost& host);
// The key '?': the main menu that runs next opens the case summary at once.
void PostKey(ScreenHost& host);

}  // namespace vermol
