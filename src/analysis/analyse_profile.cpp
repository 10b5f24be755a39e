#include "analysis/analyse_profile.h"

#include <stdexcept>

#include "analysis/consistency_rules.h"
#include "analysis/projection.h"
#include "analysis/result_listing.h"
#include "records/materia_medica_file.h"

namespace vermol {

std::optional<std::string> AnalysisObstacle(const FactorData& data, const MateriaMedicaFile& materiaMedica) {
  if (!data.passageMatrix || !data.remedyCoordinates || data.remedyCount <= 0) {
    return "An\xA0lisis imposible: los datos factoriales (Passage7.Dta) no est\xA0n cargados.";
  }
  const int count = materiaMedica.managed ? materiaMedica.image.Count() : 0;
  if (count <= 0) return "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) no est\xA0 disponible.";
  // Remedies beyond the file's count do not exist: never rank one.
  if (count < data.remedyCount) {
    return "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) tiene " + std::to_string(count) +
           " remedios de " + std::to_string(data.remedyCount) + ".";
  }
  return std::nullopt;
}

Analysis RankProfile(SymptomProfile profile, const FactorData& data) {
  if (!data.passageMatrix || !data.remedyCoordinates) {
    throw std::logic_error("analysis without factor data");
  }
  ApplyConsistencyRules(profile);
  Analysis analysis;
  analysis.patient = ProjectProfile(*data.passageMatrix, profile);
  const std::vector<double> scores =
      ComputeLikenessScores(analysis.patient, *data.remedyCoordinates, data.remedyCount);
  analysis.ranking = RankRemedies(scores);
  return analysis;
}

std::optional<Analysis> AnalyseProfile(const SymptomProfile& profile, const FactorData& data,
                                       const MateriaMedicaFile& materiaMedica, ReportPages& pages) {
  if (const auto obstacle = AnalysisObstacle(data, materiaMedica)) {
    pages.SetLine(2, 1, *obstacle);
    return std::nullopt;
  }
  const Analysis analysis = RankProfile(profile, data);
  const Ranking& ranking = analysis.ranking;
  WriteResultListing(std::span(ranking.ranked.data(), static_cast<std::size_t>(ranking.rankedCount)),
                     [&](int remedy) { return materiaMedica.image.Name(remedy); },
                     pages);
  return analysis;
}

}  // namespace vermol
