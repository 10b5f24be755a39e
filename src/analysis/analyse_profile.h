#pragma once
// One analysis of a patient: the consistency rules complete a copy of the profile, the copy is
// projected, every remedy is scored and ranked. The report words the result (reports/).
#include <optional>

#include "analysis/factor_data.h"
#include "analysis/ranking.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

struct MateriaMedicaFile;

struct Analysis {
  FactorCoordinates patient{};  // of the completed copy
  Ranking ranking;
};

// Why no analysis can be made on these data.
struct AnalysisObstacle {
  enum class Kind {
    kNoFactorData,        // the factor tables are not loaded
    kNoMateriaMedica,     // the materia medica is unavailable or empty
    kFewerRemedies,       // it holds fewer remedies than the analysis compares
  };
  Kind kind;
  int remedies = 0;  // kFewerRemedies: the materia medica's count
  int compared = 0;  // kFewerRemedies: the remedies the analysis compares

  bool operator==(const AnalysisObstacle&) const = default;
};

// Nothing when the analysis can be made.
std::optional<AnalysisObstacle> FindAnalysisObstacle(const FactorData& data, const MateriaMedicaFile& materiaMedica);
// Needs both tables of `data`.
Analysis RankProfile(SymptomProfile profile, const FactorData& data);

}  // namespace vermol
