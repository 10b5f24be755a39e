/*
 * Turns profiles into rows of paired grade and complement columns, where an unanswered symptom
 * leaves both of its columns at 0.
 */
#include "knowledge/doubled_table.h"

#include <algorithm>

#include "analysis/projection.h"

namespace vermol::knowledge {

Eigen::VectorXd DoubledProfile(const SymptomProfile& profile) {
  SymptomProfile copy = profile;
  copy[kSymptomLeftOut] = kUnanswered;
  // Taken after symptom kSymptomLeftOut is cleared, so its grade cannot raise the maximum. The 0
  // covers a profile without answers. With a highest grade of 3, grade 1 becomes the pair 1 and 2.
  const int highest = std::max<int>(0, *std::max_element(copy.grades.begin(), copy.grades.end()));
  Eigen::VectorXd doubled = Eigen::VectorXd::Zero(kPassageRows);
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (copy[s] < 0) continue;
    doubled(2 * s - 2) = copy[s];
    doubled(2 * s - 1) = highest - copy[s];
  }
  return doubled;
}

Eigen::MatrixXd DoubledTable(const std::vector<SymptomProfile>& profiles) {
  Eigen::MatrixXd table(static_cast<Eigen::Index>(profiles.size()), kPassageRows);
  for (std::size_t i = 0; i < profiles.size(); ++i)
    table.row(static_cast<Eigen::Index>(i)) = DoubledProfile(profiles[i]).transpose();
  return table;
}

}  // namespace vermol::knowledge
