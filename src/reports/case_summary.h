#pragma once
// Page 1 of the case report: how many symptoms the case was described with, its principal symptoms
// ordered by strength, and advice when the description is thin.
#include "reports/report_pages.h"
#include "questionnaire/profile.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {

// At most this many principal symptoms are listed.
inline constexpr int kListedSymptoms = 15;

// Clears both pages, writes page 1 from the profile's grades (not its editing form: the caller
// brings the profile up to date first) and returns the number of symptoms 1..SymptomCount graded
// above 0 (AnsweredCount).
int BuildCaseSummary(const ProfileState& profile, const Questionnaire& quest, ReportPages& pages);

}  // namespace vermol
