#pragma once
// The analysis's ten as a visit of the follow-up history keeps them.
#include <vector>

#include "analysis/ranking.h"
#include "history/visit_store.h"
#include "questionnaire/profile.h"
#include "reports/screens/case_results.h"

namespace vermol {

// The ranked remedies with their names as the listing shows them.
std::vector<VisitRemedy> VisitRanking(const CaseResults& results, const Ranking& ranking);
// The ranking of `profile` as the probable remedies would list it; empty when no symptom is graded
// above 0 or no analysis can be made on these data.
std::vector<VisitRemedy> VisitRankingOf(const CaseResults& results, const SymptomProfile& profile);

}  // namespace vermol
