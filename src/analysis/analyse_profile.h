#pragma once
// One analysis of a patient: the consistency rules complete a copy of the profile, the copy is
// projected, every remedy is scored and ranked, and page 2 of the report lists the ten best.
#include <optional>
#include <string>

#include "analysis/factor_data.h"
#include "analysis/ranking.h"
#include "analysis/report_pages.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

struct MateriaMedicaFile;

struct Analysis {
  FactorCoordinates patient{};  // of the completed copy
  Ranking ranking;
};

// Why no analysis can be made on these data, as the page 2 line (cp850) that says so: tables not
// loaded, a materia medica that is unavailable or holds fewer remedies than the analysis compares.
// Nothing when the analysis can be made.
std::optional<std::string> AnalysisObstacle(const FactorData& data, const MateriaMedicaFile& materiaMedica);
// The analysis without its text; needs both tables of `data`.
Analysis RankProfile(SymptomProfile profile, const FactorData& data);
// Writes page 2: the listing, or, when AnalysisObstacle names one, that line alone (and gives
// nothing back). The caller's profile and every record stay as they are.
std::optional<Analysis> AnalyseProfile(const SymptomProfile& profile, const FactorData& data,
                    const MateriaMedicaFile& materiaMedica, ReportPages& pages);

}  // namespace vermol
