#include "shell/data_loaders.h"

namespace vermol {

// Every step does nothing until its subsystem's loader is wired in here.
DataLoaders StandardDataLoaders() {
  DataLoaders loaders;
  loaders.questionnaire = [](Session&, MessageSink&, const ReportMissing&) {};
  loaders.passageMatrix = [](Session&, const ReportMissing&) {};
  loaders.dossierFile = [](Session&, MessageSink&) {};
  loaders.materiaMedicaFile = [](Session&, MessageSink&) {};
  loaders.pendingPatient = [](Session&) { return false; };
  loaders.remedyCoordinates = [](Session&, MessageSink&) {};
  return loaders;
}

}  // namespace vermol
