/*
 * Reads and changes the frame's help context through the global TheApplication, which must be set
 * before any of this runs and must outlive each HelpContextScope.
 */
#include "shell/help_context_scope.h"

#include "shell/application_frame.h"

namespace vermol {

std::uint16_t CurrentHelpContext() { return TheApplication->HelpContext(); }

void ShowHelpContext(std::uint16_t context) {
  TheApplication->SetHelpContext(context);
  TheApplication->RefreshHeader(context);
  TheApplication->GetContextStatusLine()->Update();
}

void AnnounceHelpContext(std::uint16_t context) {
  TheApplication->SetHelpContext(context);
  TheApplication->Idle();
  TheApplication->Repaint();
}

HelpContextScope::HelpContextScope() : previous_(TheApplication->HelpContext()), shown_(false) {}

HelpContextScope::HelpContextScope(std::uint16_t context)
    : previous_(TheApplication->HelpContext()), shown_(true) {
  // The initialiser list has already saved the old context, so nested scopes unwind to the
  // outermost one.
  ShowHelpContext(context);
}

HelpContextScope::~HelpContextScope() {
  if (shown_) {
    ShowHelpContext(previous_);
  } else {
    TheApplication->SetHelpContext(previous_);
  }
}

}  // namespace vermol
