#pragma once
// The consultation: the profile editor covers the desktop while the case is named on the name page
// and the questionnaire is walked; it closes on Esc or Alt-X on the name page.
#include "questionnaire/screens/consultation.h"
#include "screen_kit/desktop.h"

namespace vermol {

// The group every consultation window opens in, over a blank background.
class ProfileEditor : public Desktop {
 public:
  ProfileEditor();
};

// Opens the editor on the host's desktop, runs it and gives the help context back (command 101
// on the main screen).
void OpenProfileEditor(Consultation& consultation);
// The editor's loop: takes over a pending case, then the name page and the walks it starts.
void EditProfile(Consultation& consultation, ProfileEditor& editor);

}  // namespace vermol
