#pragma once
// What the result windows show and change: the case (its profile, and the walk that a symptom
// chosen among them leads on), the knowledge the analysis reads, the report pages, the dossier
// file the case is saved in, and the application they run in.
#include <functional>
#include <vector>

#include "analysis/factor_data.h"
#include "history/visit_history.h"
#include "history/visit_store.h"
#include "platform/system/file_system.h"
#include "questionnaire/profile.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/walk_state.h"
#include "records/dossier_file.h"
#include "records/materia_medica_file.h"
#include "reports/report_pages.h"
#include "screen_kit/screen_host.h"

namespace vermol {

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
  // Records a visit of the case with this ranking (the prescription form); empty: no history.
  std::function<void(const std::vector<VisitRemedy>&)> recordVisit{};
  // The follow-up history of the run (its store null when there is none); null without one.
  const VisitHistory* history = nullptr;
};

}  // namespace vermol
