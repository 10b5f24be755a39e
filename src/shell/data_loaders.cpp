#include "shell/data_loaders.h"

namespace vermol {

// The subsystems' loaders in start-up order; a step whose subsystem is not there yet does nothing.
DataLoaders StandardDataLoaders() {
  DataLoaders loaders;
  // Until the questionnaire loader is wired in, this step only reports its files when absent.
  loaders.questionnaire = [](Session& s, MessageSink&, const ReportMissing& report) {
    for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt"}) {
      if (!s.files.Exists(name)) report(name);
    }
  };
  loaders.passageMatrix = [](Session& s, const ReportMissing& report) { LoadPassageMatrix(s.factors, s.files, report); };
  loaders.dossierFile = [](Session&, MessageSink&) {};
  loaders.materiaMedicaFile = [](Session& s, MessageSink& messages) {
    LoadMateriaMedicaFile(s.materiaMedica, s.files, messages);
  };
  loaders.pendingPatient = [](Session&) { return false; };
  loaders.remedyCoordinates = [](Session& s, MessageSink&) {
    LoadRemedyCoordinates(s.factors, s.materiaMedica, s.files);
  };
  loaders.release = [](Session& s) {
    ReleaseFactorData(s.factors);
    ReleaseMateriaMedicaFile(s.materiaMedica);
  };
  return loaders;
}

}  // namespace vermol
