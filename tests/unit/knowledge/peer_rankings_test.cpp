#include "knowledge/peer_rankings.h"

#include <gtest/gtest.h>

namespace vermol::knowledge {
namespace {

SymptomProfile Profile(std::initializer_list<std::pair<int, int>> grades) {
  SymptomProfile profile;
  for (const auto& [symptom, grade] : grades) profile[symptom] = static_cast<std::int8_t>(grade);
  return profile;
}

struct PeerCase {
  const char* name;
  PeerMethod method;
  std::vector<int> order;
};

// Symptom 1 is common (four remedies of five have it), symptom 2 rare (one of five); the patient
// has both, denies 3 and leaves 4 and 5 unanswered.
const std::vector<SymptomProfile> kRemedies = {
    Profile({{1, 2}, {2, 2}}),          // 1: both symptoms, weakly
    Profile({{1, 4}}),                  // 2: the common one, strongly
    Profile({{1, 1}, {3, 9}}),          // 3: denied symptom 3 strongly
    Profile({{1, 2}, {4, 5}}),          // 4: like 2, weaker, and an unanswered symptom
    Profile({{5, 9}, {3, 0}}),          // 5: nothing the patient has
};
const SymptomProfile kPatient = Profile({{1, 7}, {2, 1}, {3, 0}, {5, -1}});

class PeerRankingTest : public ::testing::TestWithParam<PeerCase> {};

TEST_P(PeerRankingTest, RanksTheHandMadeRemedies) {
  EXPECT_EQ(PeerRanking(GetParam().method, kPatient, kRemedies, 10), GetParam().order);
  EXPECT_EQ(PeerRanking(GetParam().method, kPatient, kRemedies, 2),
            std::vector<int>(GetParam().order.begin(), GetParam().order.begin() + 2));
}

// Sum of grades: 4, 4, 1, 2, 0; ties 1 and 2 by symptoms covered (2 against 1).
// Rarity-weighted: ln(5/4) x 7 x grade over symptom 1, ln(5) x 1 x 2 over symptom 2 for remedy 1:
// 1: 3.12 + 3.22, 2: 6.25, 4: 3.12, 3: 1.56, 5: 0.
// Cosine over symptoms 1, 2, 3: 1: 16/2.83, 2: 28/4, 3: 7/9.06, 4: 14/2, 5: 0 (no norm).
// Remedies 2 and 4 tie at 7 and keep their numbers' order.
INSTANTIATE_TEST_SUITE_P(
    Methods, PeerRankingTest,
    ::testing::Values(PeerCase{"SumOfGrades", PeerMethod::kSumOfGrades, {1, 2, 4, 3, 5}},
                      PeerCase{"RarityWeighted", PeerMethod::kRarityWeighted, {1, 2, 4, 3, 5}},
                      PeerCase{"Cosine", PeerMethod::kCosine, {2, 4, 1, 3, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeerRanking, RarityOutweighsASingleCommonSymptom) {
  // The patient has a common symptom strongly and a rare one weakly: the rarity-weighted sum puts the
  // remedy of the rare symptom first, the plain sum the one of the common symptom.
  std::vector<SymptomProfile> remedies(10, Profile({{1, 4}}));
  remedies[0] = Profile({{2, 3}});
  const SymptomProfile patient = Profile({{1, 3}, {2, 3}});
  EXPECT_EQ(PeerRanking(PeerMethod::kRarityWeighted, patient, remedies, 1), std::vector<int>{1});
  EXPECT_EQ(PeerRanking(PeerMethod::kSumOfGrades, patient, remedies, 1), std::vector<int>{2});
}

}  // namespace
}  // namespace vermol::knowledge
