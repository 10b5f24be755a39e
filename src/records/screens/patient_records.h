#pragma once
// What the record screens show and change: the two record files, the current patient whose case
// they name and store, and the application they run in.
#include "dialogs/screen_host.h"
#include "history/visit_history.h"
#include "platform/system/clock.h"
#include "platform/system/file_system.h"
#include "questionnaire/profile.h"
#include "records/dossier_file.h"
#include "records/materia_medica_file.h"

namespace vermol {

struct PatientRecords {
  ScreenHost& host;
  DossierFile& dossiers;
  MateriaMedicaFile& materiaMedica;
  ProfileState& profile;
  FileSystem& files;
  const Clock& clock;  // dates a stored dossier
  VisitHistory* history = nullptr;  // the follow-up history; none: visits are not recorded
};

}  // namespace vermol
