#pragma once
// What the consultation's windows show and change, handed down from the profile editor to the walk,
// its pages and the index: the questionnaire, the case being edited and where the walk stands, and
// the record and result screens the walk opens (the dossier file that keeps the case is theirs).
#include "questionnaire/profile.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/walk_state.h"
#include "records/screens/patient_records.h"
#include "reports/screens/case_results.h"
#include "screen_kit/screen_host.h"

namespace vermol {

struct Consultation {
  ScreenHost& host;
  const Questionnaire& questionnaire;
  ProfileState& profile;
  WalkState& walk;
  PatientRecords& records;
  CaseResults& results;
};

}  // namespace vermol
