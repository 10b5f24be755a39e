/*
 * Saves the host's help context on construction and restores it on destruction, redrawing only if
 * the scope itself showed a context; the host must outlive it.
 */
#include "screen_kit/help_context_scope.h"

namespace vermol {

HelpContextScope::HelpContextScope(ScreenHost& host) : host_(host), previous_(host.HelpContext()), shown_(false) {}

HelpContextScope::HelpContextScope(ScreenHost& host, HelpContextId context)
    : host_(host), previous_(host.HelpContext()), shown_(true) {
  host.ShowHelpContext(context);
}

HelpContextScope::~HelpContextScope() {
  if (shown_) {
    host_.ShowHelpContext(previous_);
  } else {
    host_.SetHelpContext(previous_);
  }
}

}  // namespace vermol
