#pragma once
// What the result windows show and change: the case (its profile, and the walk that a symptom
// chosen among them leads on), the knowledge the analysis reads, the report pages, the dossier
// file the case is saved in, and the application they run in.
#include "analysis/factor_data.h"
#include "analysis/report_pages.h"
#include "dialogs/screen_host.h"
#include "platform/system/file_system.h"
#include "questionnaire/profile.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/walk_state.h"
#include "records/dossier_file.h"
#include "records/materia_medica_file.h"

namespace vermol {

class VisitStore;

struct CaseResults {
  ScreenHost& host;
  const Questionnaire& questionnaire;
  ProfileState& profile;
  WalkState& walk;
  const FactorData& factors;
  const MateriaMedicaFile& materiaMedica;
  ReportPages& reports;
  DossierFile& dossiers;
  FileSystem& files;
  // The follow-up history of the data folder; null when the run has none.
  VisitStore* history = nullptr;
};

}  // namespace vermol
