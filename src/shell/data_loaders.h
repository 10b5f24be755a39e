#pragma once
// The loading steps of the start-up, in the order they run. Each is a function so that the
// start-up sequence (and its messages) is tested with loaders that do what a test needs.
#include <functional>
#include <string>
#include <string_view>

#include "platform/system/message_sink.h"
#include "shell/session.h"

namespace vermol {

// The loaders' callback for a required file they cannot open.
using ReportMissing = std::function<void(std::string_view fileName)>;

struct DataLoaders {
  // False when the questionnaire is malformed: its message was shown and the program is to end.
  std::function<bool(Session&, MessageSink&, const ReportMissing&)> questionnaire;
  std::function<void(Session&, const ReportMissing&)> passageMatrix;
  std::function<void(Session&, MessageSink&)> dossierFile;
  std::function<void(Session&, MessageSink&)> materiaMedicaFile;
  // The follow-up history beside the dossiers; none set: the run keeps no history.
  std::function<void(Session&, MessageSink&)> visitHistory;
  // True when the dossier file holds a pending patient.
  std::function<bool(Session&)> pendingPatient;
  std::function<void(Session&, MessageSink&)> remedyCoordinates;
  // Frees what the loaders took, at shutdown; tolerates loaders that never ran or failed.
  std::function<void(Session&)> release;
};

// The loaders of the program's data files; the history is opened in `folder`, the one the file
// system works in (the program works in its data folder).
DataLoaders StandardDataLoaders(const std::string& folder = ".");

}  // namespace vermol
