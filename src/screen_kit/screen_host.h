#pragma once
// What a screen asks of the application it runs in. Every screen is handed one, so that a screen
// runs as well over a small host of a test's own as inside the whole program.
#include <cstdint>
#include <string>

#include "platform/views/commands.h"
#include "platform/views/event.h"
#include "platform/views/group.h"

namespace vermol {

// The header line's two texts, as the printed report's heading repeats them.
struct HeaderTexts {
  std::string title;  // the title, or the patient's name
  std::string clock;  // the date and the time
};

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // The group the windows open in, between the header line and the status line.
  virtual Group& DesktopGroup() = 0;
  // Runs the view modally over the whole screen and returns the command that ended it.
  virtual CommandId RunModal(View& view) = 0;
  // The one pending event: the next event request hands it to whichever window runs then.
  virtual void PutEvent(const Event& event) = 0;

  // The help context tells which screen is active: it chooses the status line's keys and hint,
  // and the header line's title.
  virtual HelpContextId HelpContext() const = 0;
  virtual void SetHelpContext(HelpContextId context) = 0;
  // Makes the context current: header line and status line redrawn for it.
  virtual void ShowHelpContext(HelpContextId context) = 0;
  // Makes the context current and lets the idle work show its keys and hint at once, on the
  // screen too (the work that follows may take a while before the next wait would paint).
  virtual void AnnounceHelpContext(HelpContextId context) = 0;
  // Redraws the header line for the context, after the patient's name changed.
  virtual void RefreshHeader(HelpContextId context) = 0;
  virtual HeaderTexts HeaderLineTexts() const = 0;

  // A key the screen does not take.
  virtual void Beep() = 0;
  // A short word on the status line that something was done (cp850); it goes with the next key.
  // A host without a status line says nothing.
  virtual void ShowStatusMessage(std::string text) { static_cast<void>(text); }
};

// Runs a view modally inside its owner (a group of the screen's own, or the host's desktop) and
// returns the command that ended it; the caller destroys the view.
inline CommandId ExecuteModal(View& view, Group& owner) { return owner.ExecView(&view); }

}  // namespace vermol
