#include "knowledge/patient_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace vermol::knowledge {
namespace {

// Five pages of ten symptoms (1-10 on page 7, 11-20 on page 8, ...), symptoms 51 and up on none.
std::vector<int> Pages() {
  std::vector<int> pages(kMaxSymptoms + 1, 0);
  for (int s = 1; s <= 50; ++s) pages[static_cast<std::size_t>(s)] = 7 + (s - 1) / 10;
  return pages;
}

// A remedy with symptoms 1-6 (grades 9, 8, 5, 4, 3, 2), 21-22 (grades 6 and 1), a denial and
// everything else unanswered; a population in which symptom 30 is far more common than the rest.
struct Fixture {
  SymptomProfile remedy;
  SymptomPopulation population;
  Fixture() {
    const std::pair<int, int> picture[] = {{1, 9}, {2, 8}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {21, 6}, {22, 1}};
    for (const auto& [s, g] : picture) remedy[s] = static_cast<std::int8_t>(g);
    remedy[9] = 0;
    std::vector<SymptomProfile> others(40);
    for (std::size_t k = 0; k < others.size(); ++k) {
      others[k][30] = 3;
      others[k][static_cast<int>(31 + k % 10)] = 2;
    }
    others.push_back(remedy);
    population = DescribeSymptoms(others, Pages());
  }
};

std::set<int> Answered(const SymptomProfile& patient) {
  std::set<int> answered;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (patient[s] >= 0) answered.insert(s);
  return answered;
}

class PatientModelTest : public ::testing::TestWithParam<PatientModel> {
 protected:
  Fixture fixture;
  SymptomProfile Draw(std::uint32_t seed) const {
    std::mt19937 random(seed);
    return SimulatedPatient(GetParam(), fixture.remedy, fixture.population, random);
  }
};

TEST_P(PatientModelTest, TheSameSeedGivesTheSamePatientAndSymptom14IsNeverGraded) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    EXPECT_EQ(Draw(seed), Draw(seed));
    EXPECT_LT(Draw(seed)[14], 0);
  }
}

TEST_P(PatientModelTest, PresentGradesStayWithinOneToNine) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed)
    for (int s : Answered(Draw(seed))) EXPECT_LE(Draw(seed)[s], 9) << s;
}

INSTANTIATE_TEST_SUITE_P(Models, PatientModelTest, ::testing::ValuesIn(kPatientModels),
                         [](const auto& info) {
                           std::string name(ModelName(info.param));
                           std::erase(name, ' ');
                           return name;
                         });

TEST(PresentOnly, KeepsFortyPercentOfThePictureAndAddsTwoCommonSymptoms) {
  Fixture fixture;
  int common = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const SymptomProfile patient =
        SimulatedPatient(PatientModel::kPresentOnly, fixture.remedy, fixture.population, random);
    int kept = 0, foreign = 0;
    for (int s : Answered(patient)) {
      EXPECT_GE(patient[s], 1) << "nothing is answered 0";
      if (fixture.remedy[s] > 0) {
        ++kept;
        EXPECT_LE(std::abs(patient[s] - fixture.remedy[s]), 1) << s;
      } else {
        ++foreign;
        common += s == 30;
      }
    }
    EXPECT_EQ(kept, 3);  // 40 % of eight
    EXPECT_EQ(foreign, 2);
  }
  EXPECT_GT(common, 20) << "symptom 30 is drawn by how many remedies have it";
}

TEST(WholeSections, AnswersEveryWalkedPageWholeAndNothingElse) {
  Fixture fixture;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const SymptomProfile patient =
        SimulatedPatient(PatientModel::kWholeSections, fixture.remedy, fixture.population, random);
    std::set<int> walked;
    for (int s : Answered(patient)) walked.insert(fixture.population.page[static_cast<std::size_t>(s)]);
    EXPECT_EQ(walked.count(0), 0u) << "only symptoms of walked pages are answered";
    EXPECT_EQ(walked.count(7), 1u) << "the page of the two strongest symptoms";
    EXPECT_LE(walked.size(), 3u) << "that page and two others";
    for (int s = 1; s <= 50; ++s) {
      if (s == 14 || !walked.count(fixture.population.page[static_cast<std::size_t>(s)])) continue;
      EXPECT_GE(patient[s], 0) << "symptom " << s << " of a walked page is answered";
    }
    EXPECT_GE(patient[1], 8);
    EXPECT_GE(patient[2], 7);
    int foreign = 0;
    for (int s : Answered(patient)) foreign += patient[s] > 0 && fixture.remedy[s] <= 0;
    EXPECT_LE(foreign, 3) << "at most one common symptom per walked page";
  }
}

TEST(KeynotesInNoise, ThreeSymptomsOfThePictureAmongSixCommonOnes) {
  Fixture fixture;
  int strongest = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const SymptomProfile patient =
        SimulatedPatient(PatientModel::kKeynotesInNoise, fixture.remedy, fixture.population, random);
    const std::set<int> answered = Answered(patient);
    EXPECT_EQ(answered.size(), 9u);
    for (int s : answered) EXPECT_GE(patient[s], 1);
    strongest += patient[1] > 0;
  }
  EXPECT_GT(strongest, 20) << "keynotes are drawn by their grade: the 9 of symptom 1 comes up most";
}

}  // namespace
}  // namespace vermol::knowledge
