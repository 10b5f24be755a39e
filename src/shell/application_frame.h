#pragma once
// The application layer over the views: header line, desktop and status line; the event source
// with its single pending slot; the idle work (clock, status line, the two-minute save). One
// number, the help context, tells the frame which screen is active. The frame is the host every
// screen runs in.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/system/clock.h"
#include "platform/views/program.h"
#include "screen_kit/desktop.h"
#include "screen_kit/screen_host.h"
#include "shell/context_status_line.h"
#include "shell/header_line.h"
#include "shell/idle_save.h"
#include "vocabulary/current_patient.h"
#include "vocabulary/patient_name.h"

namespace vermol {

class ApplicationFrame : public Program, public ScreenHost {
 public:
  // parameterCount > 0 selects the monochrome look.
  ApplicationFrame(Terminal& terminal, const Clock& clock, int parameterCount);
  ~ApplicationFrame() override;

  HeaderLine* Header() const { return header_.get(); }
  Desktop* GetDesktop() const { return desktop_.get(); }
  ContextStatusLine* GetContextStatusLine() const { return statusLine_.get(); }

  // The title for contexts up to 2000, the patient's name above (once the frame knows whose it
  // shows); then the clock.
  void RefreshHeader(HelpContextId helpContext) override;
  void ShowPatientName(const PatientName& name) { patientName_ = &name; }

  Group& DesktopGroup() override { return *desktop_; }
  CommandId RunModal(View& view) override { return ExecView(&view); }
  void PutEvent(const Event& event) override { Program::PutEvent(event); }
  HelpContextId HelpContext() const override { return helpCtx; }
  void SetHelpContext(HelpContextId context) override { helpCtx = context; }
  void ShowHelpContext(HelpContextId context) override;
  void AnnounceHelpContext(HelpContextId context) override;
  HeaderTexts HeaderLineTexts() const override;
  // 880 Hz for 300 ms.
  void Beep() override;
  void ShowStatusMessage(std::string text) override;
  // Runs when two minutes pass without input, and before the program ends on the terminal's
  // request.
  std::function<void()> saveCurrentPatient;

  // The pending event if any; else, after an idle pass, a key (turned into a command by the
  // status line) or nothing when the wait reached the next second.
  void GetEvent(Event& event) override;
  void Idle() override;
  // Alt-1 to Alt-9 become the select-window broadcast; then the group, then command 1 ends.
  void HandleEvent(Event& event) override;

 private:
  void InitScreen(int parameterCount);
  int MillisecondsToNextSecond() const;

  const Clock& clock_;
  IdleSaveTimer idleSave_;
  std::unique_ptr<HeaderLine> header_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<ContextStatusLine> statusLine_;
  const PatientName* patientName_ = nullptr;
};

// The number of command-line parameters: words separated by blanks or control characters.
int CountParameters(int argc, const char* const* argv);

}  // namespace vermol
