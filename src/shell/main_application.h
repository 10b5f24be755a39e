#pragma once
// The one application: the frame, the about window under every other window, the loading of the
// data files at construction, and the main screen's reaction to the start command 101.
#include <functional>
#include <memory>

#include "dialogs/message_box.h"
#include "platform/system/memory_info.h"
#include "shell/about_window.h"
#include "shell/application_frame.h"
#include "shell/data_loaders.h"
#include "shell/screen_wiring.h"
#include "shell/session.h"
#include "shell/startup.h"

namespace vermol {

struct ApplicationServices {
  Terminal& terminal;
  const Clock& clock;
  FileSystem& files;
  const MemoryInfo& memory;
  int parameterCount = 0;
};

class MainApplication : public ApplicationFrame {
 public:
  MainApplication(const ApplicationServices& services, DataLoaders loaders);
  ~MainApplication() override;

  Session& GetSession() { return session_; }
  ScreenWiring& Screens() { return screens_; }
  StartupAction StartAction() const { return startAction_; }
  const MissingFiles& MissingDataFiles() const { return missingFiles_; }
  // The consultation, run modally from the main screen; returns with the help context restored.
  // OpenProfileEditor unless a test puts another in.
  std::function<void()> openProfileEditor;

  // Alt-X on the main screen ends the run only after the last save, or when the user, told that
  // it failed, chooses to leave all the same.
  void HandleEvent(Event& event) override;

 private:
  bool MayLeave();
  bool MayLeaveVisits();

  Session session_;
  ScreenWiring screens_;
  MessageBoxSink messages_;
  DataLoaders loaders_;
  std::unique_ptr<AboutWindow> aboutWindow_;
  MissingFiles missingFiles_;
  StartupAction startAction_ = StartupAction::kWait;
};

// For standard error when the run ends with dossier changes that never reached the disk (the last
// save failed): one line that names them and why; empty when everything is on disk.
std::string UnsavedChangesNote(const DossierFile& file);

}  // namespace vermol
