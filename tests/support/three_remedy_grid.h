#pragma once
// Three remedies and a patient small enough for the repertorisation to be worked by hand, shared
// by the grid's tests and its text's: symptom 1 every remedy has, 2 two of them, 3 one; 5 the
// patient was not asked about, 6 no remedy has, 4 the patient denies and remedy 3 has.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "analysis/ranking.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::test {

inline SymptomProfile Profile(const std::map<int, int>& grades) {
  SymptomProfile profile;
  for (const auto& [symptom, grade] : grades) profile[symptom] = static_cast<std::int8_t>(grade);
  return profile;
}

inline const std::vector<SymptomProfile> kThreeRemedies{
    Profile({{1, 3}, {2, 2}, {5, 1}}),
    Profile({{1, 1}, {3, 3}}),
    Profile({{1, 2}, {2, 3}, {4, 2}}),
};
inline const SymptomProfile kThreeRemediesPatient = Profile({{1, 2}, {2, 1}, {3, 3}, {4, 0}, {6, 1}});

// The analysis's ranking with these remedies in this order.
inline Ranking RankingOf(std::initializer_list<int> remedies) {
  Ranking ranking;
  for (int remedy : remedies)
    ranking.ranked[static_cast<std::size_t>(ranking.rankedCount++)].remedy = static_cast<std::int16_t>(remedy);
  return ranking;
}

}  // namespace vermol::test
