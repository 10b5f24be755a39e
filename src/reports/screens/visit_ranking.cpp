/*
 * Turns a ranking into the remedies a visit stores, each with its name and uncertainty, ranking a
 * profile first when only that is given.
 */
#include "reports/screens/visit_ranking.h"

#include <algorithm>

#include "analysis/analyse_profile.h"

namespace vermol {

std::vector<VisitRemedy> VisitRanking(const CaseResults& results, const Ranking& ranking) {
  std::vector<VisitRemedy> remedies;
  for (int i = 0; i < ranking.rankedCount && i < kRankedRemedies; ++i) {
    const RankedRemedy& r = ranking.ranked[static_cast<std::size_t>(i)];
    remedies.push_back(VisitRemedy{r.remedy, results.materiaMedica.image.Name(r.remedy), r.uncertainty});
  }
  return remedies;
}

std::vector<VisitRemedy> VisitRankingOf(const CaseResults& results, const SymptomProfile& profile) {
  // A profile of denials alone (grades of 0) counts as ungraded. Both checks come before
  // RankProfile, so it isn't run without a positive grade or on data with an obstacle.
  const bool graded = std::any_of(profile.grades.begin(), profile.grades.end(), [](std::int8_t grade) { return grade > 0; });
  if (!graded || AnalysisObstacle(results.factors, results.materiaMedica)) return {};
  return VisitRanking(results, RankProfile(profile, results.factors).ranking);
}

}  // namespace vermol
