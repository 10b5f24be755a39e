#pragma once
// The remedy x symptom table as the projection sees a profile: for every answered symptom s a
// presence column (the grade g) and a complement column (the profile's highest grade G minus g),
// columns 2s-2 and 2s-1 (0-based) of 556. Symptom 14 never takes part, as in the projection.
#include <Eigen/Dense>
#include <vector>

#include "analysis/factor_tables.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

// The doubled vector of one profile, exactly as the projection builds it.
Eigen::VectorXd DoubledProfile(const SymptomProfile& profile);
// One row per profile.
Eigen::MatrixXd DoubledTable(const std::vector<SymptomProfile>& profiles);

}  // namespace vermol::knowledge
