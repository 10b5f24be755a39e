#pragma once
// The ranking methods the program's analysis is measured against, on the same patients: what a
// practitioner would get from a repertory or a plain similarity in grade space.
#include <array>
#include <string_view>
#include <vector>

#include "vocabulary/symptom_profile.h"


namespace vermol::knowledge {

enum class PeerMethod { kSumOfGrades, kRarityWeighted, kCosine };
inline constexpr std::array<PeerMethod, 3> kPeerMethods = {PeerMethod::kSumOfGrades, PeerMethod::kRarityWeighted,
                                                           PeerMethod::kCosine};
std::string_view MethodName(PeerMethod method);

// Remedy numbers (1-based), best first; only the first `keep` are returned.
// Sum of grades (classical repertorisation): the sum of the remedy's grades over the patient's
// present symptoms, ties by the number of those symptoms the remedy has, then by remedy number.
// Rarity-weighted: over the present symptoms, patient grade x remedy grade x log(remedies / remedies
// having the symptom), ties by remedy number.
// Cosine: the cosine of patient and remedy grades over the symptoms the patient answered (an
// unanswered grade of the remedy counts as 0), ties by remedy number.
std::vector<int> PeerRanking(PeerMethod method, const SymptomProfile& patient,
                             const std::vector<SymptomProfile>& remedies, std::size_t keep);

}  // namespace vermol::knowledge
