/*
 * Runs the loaders in a fixed order and turns the outcome into what the program does next. The
 * action starts as quit and changes only once the required files are in, so a shortage of memory
 * or a missing file ends the run after its message. The frame's help context is a reference, set
 * for the loading and put back on both ways out.
 */
#include "shell/startup.h"

#include "screen_kit/commands.h"
#include "shell/memory_check.h"

namespace vermol {

namespace {
constexpr std::uint16_t kErrorWithEsc = msg::kCancelButton | msg::kError;  // 0801h
}  // namespace

StartupAction LoadDataFiles(Session& session, const DataLoaders& loaders, StartupFrame frame,
                            std::int32_t availableKilobytes, MissingFiles& missing) {
  const HelpContextId previousContext = frame.helpContext;
  frame.helpContext = hc::kLoading;
  frame.idle();
  StartupAction action = StartupAction::kQuit;
  if (availableKilobytes < kRequiredKilobytes) {
    frame.messages.Show(MemoryMessage(availableKilobytes), kErrorWithEsc);
  } else {
    // Both required loads share this callback, so one message can name the files missing from
    // either.
    const ReportMissing report = [&missing](std::string_view name) { missing.Report(name); };
    if (!loaders.questionnaire(session, frame.messages, report)) {
      frame.helpContext = previousContext;  // a malformed questionnaire ends the program at once
      return StartupAction::kQuit;
    }
    frame.idle();
    loaders.passageMatrix(session, report);
    frame.idle();
    if (missing.filesMissing) {
      frame.messages.Show(missing.text, kErrorWithEsc);
    } else {
      frame.showMainScreen();
      loaders.dossierFile(session, frame.messages);
      frame.idle();
      loaders.materiaMedicaFile(session, frame.messages);
      frame.idle();
      if (loaders.visitHistory) loaders.visitHistory(session, frame.messages);
      action = loaders.pendingPatient(session) ? StartupAction::kOpenEditor : StartupAction::kWait;
      loaders.remedyCoordinates(session, frame.messages);
    }
  }
  frame.helpContext = previousContext;
  return action;
}

}  // namespace vermol
