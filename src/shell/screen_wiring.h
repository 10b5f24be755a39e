#pragma once
// The one place the screens are given their data: the bundles each screen folder hands down, made
// over the session's state and the application the screens run in.
#include "questionnaire/screens/consultation.h"
#include "records/screens/patient_records.h"
#include "records/screens/visit_recording.h"
#include "reports/screens/case_results.h"
#include "screen_kit/screen_host.h"
#include "shell/session.h"

namespace vermol {

struct ScreenWiring {
  ScreenWiring(Session& session, ScreenHost& host)
      : records{host, session.dossiers, session.materiaMedica, session.profile, session.files, session.clock,
                &session.history},
        results{host, session.questionnaire, session.profile, session.walk, session.factors,
                session.materiaMedica, session.reports, session.dossiers, session.files},
        consultation{host, session.questionnaire, session.profile, session.walk, records, results} {
    // The probable remedies record a visit through the record screens, which they do not stand on.
    results.recordVisit = [this](const std::vector<VisitRemedy>& ranking) { RecordVisitNow(records, ranking); };
    results.history = &session.history;
  }
  ScreenWiring(const ScreenWiring&) = delete;
  ScreenWiring& operator=(const ScreenWiring&) = delete;

  PatientRecords records;
  CaseResults results;
  Consultation consultation;
};

}  // namespace vermol
