#include "shell/main_application.h"

#include <algorithm>
#include <limits>

#include "questionnaire/screens/profile_editor.h"
#include "records/dossier_messages.h"
#include "screen_kit/commands.h"

namespace vermol {

namespace {
std::int32_t Kilobytes(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

MainApplication::MainApplication(const ApplicationServices& services, DataLoaders loaders)
    : ApplicationFrame(services.terminal, services.clock, services.parameterCount),
      session_(services.files, services.clock),
      screens_(session_, *this),
      messages_(*this),
      loaders_(std::move(loaders)) {
  ShowPatientName(session_.profile.name);
  openProfileEditor = [this] { OpenProfileEditor(screens_.consultation); };
  SetHelpContext(hc::kConstruction);
  saveCurrentPatient = [this] {
    if (session_.saveCurrentPatient) session_.saveCurrentPatient();
    // Visits the disk did not take are tried again with the case.
    session_.history.RetryPending();
  };
  // A save in progress shows its hint and no keys.
  session_.dossiers.onSaving = [this, previous = HelpContextId{}](bool saving) mutable {
    if (saving) previous = HelpContext();
    SetHelpContext(saving ? hc::kSavingDossiers : previous);
    if (GetStatusLine() != nullptr) GetStatusLine()->Update();
    Repaint();
  };
  aboutWindow_ = std::make_unique<AboutWindow>(Extent());
  GetDesktop()->Insert(aboutWindow_.get());
  // Each loading step is painted at once: the about text and the loading hint stay on the
  // terminal while the files load, before any key is awaited. The main screen is painted before
  // the dossier file's start-up save and the loading of the materia medica and the coordinates;
  // keys typed meanwhile wait in the terminal.
  const auto paint = [this] {
    Idle();
    if (NeedsRepaint()) Repaint();
  };
  const auto showMainScreen = [this, paint] {
    SetHelpContext(hc::kMainScreen);
    paint();
  };
  startAction_ = LoadDataFiles(session_, loaders_, StartupFrame{helpCtx, paint, messages_, showMainScreen},
                               Kilobytes(services.memory.FreeMemoryKilobytes()), missingFiles_);
  if (startAction_ == StartupAction::kOpenEditor) PutEvent(Event::Command(cmd::kStart));
  if (startAction_ == StartupAction::kQuit) PutEvent(Event::Command(cmd::kQuit));
  SetHelpContext(hc::kMainScreen);
  Idle();
}

MainApplication::~MainApplication() {
  if (loaders_.release) loaders_.release(session_);
  aboutWindow_.reset();
}

bool MainApplication::MayLeave() {
  if (startAction_ == StartupAction::kQuit || !session_.saveCurrentPatient) return true;
  session_.saveCurrentPatient();
  if (!MayLeaveVisits()) return false;
  const DossierFile& file = session_.dossiers;
  if (!file.managed || !file.changed) return true;
  using namespace dossier_text;
  const std::string text = "\x03" + std::string(kChangesNotStored) + "\r\x03" + SaveFailureReason(file.lastFailure) +
                           "\r\x03" + std::string(kStayQuestion);
  return MessageBox(*this, text, {}, msg::kConfirm | msg::kYesButton | msg::kNoButton) == cmd::kNo;
}

// Visits still pending after one more try are not lost without a word: stay, or leave without them.
bool MainApplication::MayLeaveVisits() {
  VisitHistory& history = session_.history;
  if (history.RetryPending()) return true;
  const std::string text = "\x03" + std::string(history_text::kVisitsNotRecorded) + "\r\x03" +
                           EscapePercent(history.LastError()) + "\r\x03" + std::string(dossier_text::kStayQuestion);
  return MessageBox(*this, text, {}, msg::kConfirm | msg::kYesButton | msg::kNoButton) == cmd::kNo;
}

void MainApplication::HandleEvent(Event& event) {
  if (event.kind == kEvCommand && event.command == cmd::kQuit && !MayLeave()) {
    event.Clear();
    return;
  }
  ApplicationFrame::HandleEvent(event);
  if (event.kind == kEvCommand && event.command == cmd::kStart && HelpContext() == hc::kMainScreen) {
    if (openProfileEditor) openProfileEditor();
    event.Clear();
    RefreshHeader(HelpContext());
    DrawView();
  }
}

std::string UnsavedChangesNote(const DossierFile& file) {
  if (!file.managed || !file.changed) return {};
  return "vermol: Dossiers.Vrm: " + std::string(dossier_text::kChangesNotStored) + " (" +
         dossier_text::SaveFailureReason(file.lastFailure) + ")\n";
}

}  // namespace vermol
