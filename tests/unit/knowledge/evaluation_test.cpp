#include "knowledge/evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace vermol::knowledge {
namespace {

SymptomProfile Profile(std::initializer_list<std::pair<int, int>> grades) {
  SymptomProfile profile;
  for (const auto& [symptom, grade] : grades) profile[symptom] = static_cast<std::int8_t>(grade);
  return profile;
}

TEST(Repertorisation, SumsGradesOverPresentSymptomsThenCountsCoveredThenNumber) {
  const std::vector<SymptomProfile> remedies = {
      Profile({{1, 2}, {2, 2}}),          // 1: sum 4 over two symptoms
      Profile({{1, 4}}),                  // 2: sum 4 over one
      Profile({{1, 1}, {3, 9}}),          // 3: symptom 3 is absent in the patient: sum 1
      Profile({{2, 2}, {1, 2}, {4, 5}}),  // 4: like 1; 4 is unanswered in the patient
      Profile({{5, 9}}),                  // 5: symptom 5 is graded 0 in the patient
  };
  const SymptomProfile patient = Profile({{1, 7}, {2, 1}, {3, 0}, {5, 0}});
  EXPECT_EQ(RepertoriseProfile(patient, remedies, 10), (std::vector<int>{1, 4, 2, 3, 5}));
  EXPECT_EQ(RepertoriseProfile(patient, remedies, 2), (std::vector<int>{1, 4}));
}

TEST(SimulatedPatient, KeepsPartOfThePictureWithJitteredGradesAndTwoForeignSymptoms) {
  SymptomProfile remedy;
  for (int s = 1; s <= 30; ++s)
    remedy[s] = static_cast<std::int8_t>(s % 10);  // ten of them 0, with 9s and 1s
  remedy[14] = kUnanswered;
  int answered = 0;
  for (int s = 1; s <= kMaxSymptoms; ++s) answered += remedy[s] >= 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    const SymptomProfile patient = SimulatedPatient(remedy, random);
    int kept = 0, foreign = 0;
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      if (patient[s] < 0) continue;
      if (remedy[s] < 0) {
        ++foreign;
        EXPECT_NE(s, 14);
        EXPECT_GE(patient[s], 1);
        EXPECT_LE(patient[s], 9);
        continue;
      }
      ++kept;
      if (remedy[s] == 0) {
        EXPECT_EQ(patient[s], 0) << s;
      } else {
        EXPECT_LE(std::abs(patient[s] - remedy[s]), 1) << s;
        EXPECT_GE(patient[s], 1);
        EXPECT_LE(patient[s], 9);
      }
    }
    EXPECT_EQ(kept, std::lround(0.4 * answered));
    EXPECT_EQ(foreign, 2);
    std::mt19937 again(seed);
    EXPECT_EQ(SimulatedPatient(remedy, again), patient) << "the same seed gives the same patient";
  }
}

TEST(SimulatedPatient, APictureOfOneSymptomKeepsIt) {
  std::mt19937 random(1);
  const SymptomProfile patient = SimulatedPatient(Profile({{9, 5}}), random);
  EXPECT_GE(patient[9], 4);
  EXPECT_LE(patient[9], 6);
}

}  // namespace
}  // namespace vermol::knowledge
