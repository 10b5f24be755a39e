#pragma once
// The loading of every data file behind the memory check, and what the start-up does next.
#include <cstdint>
#include <functional>

#include "platform/system/message_sink.h"
#include "platform/views/commands.h"
#include "shell/data_loaders.h"
#include "shell/missing_files.h"
#include "shell/session.h"

namespace vermol {

enum class StartupAction {
  kWait = 0,         // all loaded, no pending patient: the main screen waits
  kOpenEditor = 1,   // all loaded, a patient is pending: the consultation opens at once
  kQuit = 2,         // memory or missing files: the program ends
};

// What the loading needs of the application frame.
struct StartupFrame {
  HelpContextId& helpContext;
  std::function<void()> idle;  // refreshes the clock and the status line
  MessageSink& messages;
  // Puts the main screen on the terminal, before the dossier file is loaded (and saved again):
  // no key is read until loading is over, so the save can follow the paint.
  std::function<void()> showMainScreen = [] {};
};

// The names of the required files that could not be opened are left in missing. When any is
// missing the dossier and materia medica files are not even opened: the program is about to end,
// and a folder that is no data folder gets no dossier file. Once the required files are read the
// main screen is shown, and the dossier file (whose start-up save flushes a new file to the disk),
// the materia medica and the coordinates load behind it: no key is read before they are done.
StartupAction LoadDataFiles(Session& session, const DataLoaders& loaders, StartupFrame frame,
                            std::int32_t availableKilobytes, MissingFiles& missing);

}  // namespace vermol
