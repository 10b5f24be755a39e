#pragma once
// What the questionnaire windows send themselves: a command or a key put in the application's one
// pending slot, which the next event request hands to whichever window runs then.
namespace vermol {

// Command 10 (accept): the window that runs next goes on at once, as if Enter had been pressed.
void PostCommand();
// The key '?': the main menu that runs next opens the case summary at once.
void PostKey();

}  // namespace vermol
