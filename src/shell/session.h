#pragma once
// The state of one run: the data directory, the clock and every subsystem's state, owned by the
// application, which hands each screen the parts it shows and changes.
#include <functional>

#include "analysis/factor_data.h"
#include "analysis/report_pages.h"
#include "history/visit_history.h"
#include "platform/system/clock.h"
#include "platform/system/file_system.h"
#include "questionnaire/profile.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/walk_state.h"
#include "records/dossier_file.h"
#include "records/materia_medica_file.h"

namespace vermol {

struct Session {
  Session(FileSystem& fileSystem, const Clock& systemClock) : files(fileSystem), clock(systemClock) {
    InitProfile(profile);
  }

  FileSystem& files;
  const Clock& clock;
  ProfileState profile;
  Questionnaire questionnaire;
  WalkState walk;
  FactorData factors;
  DossierFile dossiers;
  MateriaMedicaFile materiaMedica;
  ReportPages reports;
  VisitHistory history;
  // The automatic save of the current patient (after two minutes without input, and before the
  // program ends on the terminal's request). Empty until the record files are wired in.
  std::function<void()> saveCurrentPatient;
};

}  // namespace vermol
