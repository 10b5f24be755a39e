#pragma once
// What the questionnaire windows send themselves: a command or a key put in the application's one
// pending slot, which the next event request hands to whichever window runs then; and the tone of
// a rejected key.
namespace vermol {

// Command 10 (accept): the window that runs next goes on at once, as if Enter had been pressed.
void PostCommand();
// The key '?': the main menu that runs next opens the case summary at once.
void PostKey();
// 880 Hz for 300 ms: a key the questionnaire windows do not take.
void Beep();

}  // namespace vermol
