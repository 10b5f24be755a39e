/*
 * Switches the running application's help context and puts the former one back when a scope ends;
 * nested scopes must therefore end in reverse order.
 */
#include "records/screens/help_context_scope.h"

#include "shell/application_frame.h"

namespace vermol {

std::uint16_t CurrentHelpContext() { return TheApplication->HelpContext(); }

void ShowHelpContext(std::uint16_t context) {
  TheApplication->SetHelpContext(context);
  TheApplication->RefreshHeader(context);
  TheApplication->GetContextStatusLine()->Update();
}

// The old context is saved before the body replaces it.
HelpContextScope::HelpContextScope(std::uint16_t context) : previous_(TheApplication->HelpContext()) {
  ShowHelpContext(context);
}

HelpContextScope::~HelpContextScope() { ShowHelpContext(previous_); }

}  // namespace vermol
