#pragma once
// Page 2 of the case report: the ten ranked remedies with their likeness grade and uncertainty,
// a "---" line before the first one that chance may explain (1 % or more), and the reading notes;
// or the one line that says why there is no analysis.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/analyse_profile.h"
#include "analysis/factor_data.h"
#include "analysis/ranking.h"
#include "reports/report_pages.h"
#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

// The 20-character name of remedy i of the materia medica.
using RemedyNameOf = std::function<PatientName(int remedy)>;

// The 14-character grade text and the 11-character uncertainty text of an uncertainty in percent.
std::string_view LikenessGradeText(double uncertainty);
std::string UncertaintyText(double uncertainty);

// Writes lines 1, 3 to 12 or 13, and 14 to 21 of page 2; every other line keeps what it held.
void WriteResultListing(std::span<const RankedRemedy> entries, const RemedyNameOf& nameOf,
                        ReportPages& pages);

// The page 2 line (cp850) that says why no analysis can be made.
std::string AnalysisObstacleText(const AnalysisObstacle& obstacle);

// Analyses the profile (RankProfile) and writes page 2: the listing, or, when FindAnalysisObstacle
// names one, its line alone (and gives nothing back). The caller's profile and every record stay
// as they are.
std::optional<Analysis> AnalyseProfile(const SymptomProfile& profile, const FactorData& data,
                                       const MateriaMedicaFile& materiaMedica, ReportPages& pages);

}  // namespace vermol
