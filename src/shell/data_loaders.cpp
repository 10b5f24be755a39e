/*
 * Binds the subsystems' load and release functions into a table of closures. Each works on the
 * session it is handed, so the steps share results only through that session: the coordinates
 * step, for one, receives the factors and the materia medica that earlier steps load.
 */
#include "shell/data_loaders.h"

#include "vocabulary/patient_name.h"

namespace vermol {

// The subsystems' loaders in start-up order; a step whose subsystem is not there yet does nothing.
DataLoaders StandardDataLoaders(const std::string& folder) {
  DataLoaders loaders;
  loaders.questionnaire = [](Session& s, MessageSink& messages, const ReportMissing& report) {
    return LoadQuestionnaire(s.questionnaire, s.profile, s.files, messages, report) == LoadResult::kLoaded;
  };
  loaders.passageMatrix = [](Session& s, const ReportMissing& report) { LoadPassageMatrix(s.factors, s.files, report); };
  loaders.dossierFile = [](Session& s, MessageSink& messages) {
    LoadDossierFile(s.dossiers, s.files, messages);
    // Holds the session by reference, so the session must stay in place while this callback can
    // run. The profile is read at each save, not now.
    s.saveCurrentPatient = [&s] { SaveCurrentPatient(s.dossiers, PatientSourceOf(s.profile), s.files); };
  };
  loaders.materiaMedicaFile = [](Session& s, MessageSink& messages) {
    LoadMateriaMedicaFile(s.materiaMedica, s.files, messages);
  };
  // The folder is captured by value because the loader runs after this function has returned.
  loaders.visitHistory = [folder](Session& s, MessageSink& messages) { OpenVisitHistory(s.history, folder, messages); };
  loaders.pendingPatient = [](Session& s) {
    // Read into locals: the answer rests on the name alone, and the session's own profile is not
    // the target.
    PatientName name;
    SymptomProfile profile;
    std::int16_t position = 0;
    ReadPendingPatient(s.dossiers, name, profile, position);
    return !IsNoPendingPatient(name);
  };
  loaders.remedyCoordinates = [](Session& s, MessageSink& messages) {
    LoadRemedyCoordinates(s.factors, s.materiaMedica, s.files, messages);
  };
  loaders.release = [](Session& s) {
    ReleaseQuestionnaire(s.questionnaire);
    ReleaseFactorData(s.factors);
    ReleaseDossierFile(s.dossiers, s.files);
    ReleaseMateriaMedicaFile(s.materiaMedica);
    s.history.store.reset();
  };
  return loaders;
}

}  // namespace vermol
