/*
 * Checks whether an analysis can be made, and makes it. FindAnalysisObstacle returns the first
 * obstacle it meets, testing the factor tables before the materia medica. RankProfile itself tests
 * only the two table pointers, so the comparison of remedy counts rests on the caller asking
 * FindAnalysisObstacle first.
 */
#include "analysis/analyse_profile.h"

#include <stdexcept>

#include "analysis/consistency_rules.h"
#include "analysis/projection.h"
#include "records/materia_medica_file.h"

namespace vermol {

std::optional<AnalysisObstacle> FindAnalysisObstacle(const FactorData& data, const MateriaMedicaFile& materiaMedica) {
  if (!data.passageMatrix || !data.remedyCoordinates || data.remedyCount <= 0) {
    return AnalysisObstacle{AnalysisObstacle::Kind::kNoFactorData};
  }
  const int count = materiaMedica.managed ? materiaMedica.image.Count() : 0;
  if (count <= 0) return AnalysisObstacle{AnalysisObstacle::Kind::kNoMateriaMedica};
  // Remedies beyond the file's count do not exist: never rank one.
  if (count < data.remedyCount) return AnalysisObstacle{AnalysisObstacle::Kind::kFewerRemedies, count, data.remedyCount};
  return std::nullopt;
}

Analysis RankProfile(SymptomProfile profile, const FactorData& data) {
  if (!data.passageMatrix || !data.remedyCoordinates) {
    throw std::logic_error("analysis without factor data");
  }
  // This has to come before the projection, which reads the grades as they then stand; the profile
  // was taken by value, so the caller's answers stay as given.
  ApplyConsistencyRules(profile);
  Analysis analysis;
  analysis.patient = ProjectProfile(*data.passageMatrix, profile);
  const std::vector<double> scores =
      ComputeLikenessScores(analysis.patient, *data.remedyCoordinates, data.remedyCount);
  analysis.ranking = RankRemedies(scores);
  return analysis;
}

}  // namespace vermol
