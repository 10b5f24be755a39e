#pragma once
// "-=- Historia del paciente -=-": the visits of one patient, newest first, each with its date,
// remedy, potency and outcome. Enter reads a visit back, Space marks one and C compares the marked
// visit with the chosen one (without a mark, the chosen one with the visit before it), F9 prints
// the history; the visit and the comparison windows print themselves.
#include <cstdint>
#include <optional>

#include "history/visit_history.h"
#include "history/visit_store.h"
#include "platform/views/group.h"
#include "records/dossier_file.h"
#include "reports/screens/case_results.h"

namespace vermol {

// The history's patient for a name: the dossier of that name (name and stamp); none without one.
std::optional<HistoryPatient> DossierPatient(const DossierFile& dossiers, const PatientName& name);

// The visits in `history` (null, or without a store: the run has no history, and the window says
// so), the ones not yet on the disk included, of the patient whose dossier bears `name` (without a
// dossier, no visits). Returns 0 after Esc, else the command that closed it (Alt-X, F1).
CommandId OpenHistory(CaseResults& results, Group& owner, const VisitHistory* history, const PatientName& name);

}  // namespace vermol
