// The exact likelihood of a simulated patient: the weighted draws' chance worked by hand; on a small
// world of four pictures, each model's most frequent patients drawn as often as their exact chance
// says; and on the bundled data, every simulated patient possible under its own remedy, the exact
// posterior's first right at least as often as the second opinion's (it is the ceiling).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>

#include "analysis/posterior.h"
#include "knowledge/exact_likelihood.h"
#include "knowledge/posterior_evaluation.h"
#include "knowledge_test_files.h"

namespace vermol::knowledge {
namespace {

TEST(WeightedSetChance, WorkedByHand) {
  const struct {
    std::vector<double> weights;
    double total, chance;
  } cases[] = {
      {{}, 4, 1},
      {{1}, 4, 0.25},
      {{1, 3}, 4, 1},                                  // everything there is
      {{1, 1}, 4, 2 * 0.25 / 3},                       // either first
      {{2, 1}, 6, 2.0 / 6 * 1.0 / 4 + 1.0 / 6 * 2.0 / 5},
      {{0, 1}, 4, 0},                                  // weight 0 is never drawn
  };
  for (const auto& c : cases) EXPECT_NEAR(WeightedSetChance(c.weights, c.total), c.chance, 1e-12) << c.weights.size();
}

SymptomProfile Picture(const std::map<int, int>& grades) {
  SymptomProfile profile;
  for (const auto& [s, g] : grades) profile[s] = static_cast<std::int8_t>(g);
  return profile;
}

// Symptoms 1 to 12 on five pages; 11 and 12 no picture has. Symptom 14 has a page of its own, which
// a walk leaves no trace of.
struct SmallWorld {
  std::vector<SymptomProfile> remedies{Picture({{1, 3}, {2, 1}, {4, 2}, {7, 3}, {9, 1}}),
                                       Picture({{2, 2}, {3, 3}, {5, 1}, {8, 2}}),
                                       Picture({{1, 1}, {6, 2}, {9, 3}, {10, 2}}), Picture({{3, 1}, {4, 3}, {7, 2}})};
  SymptomPopulation population;
  SmallWorld() {
    std::vector<int> pages(kMaxSymptoms + 1, 0);
    const int pageOf[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5};
    for (int s = 1; s <= 12; ++s) pages[static_cast<std::size_t>(s)] = pageOf[s];
    pages[14] = 6;
    population = DescribeSymptoms(remedies, pages);
  }
};

// Draws of two pictures' patients (one with equal strongest grades, one without), the frequent ones
// counted against their exact chance.
TEST(ExactLikelihood, FrequentPatientsComeAsOftenAsTheirChanceSays) {
  const SmallWorld world;
  PatientShape shape;
  shape.noiseForeign = 1;  // a small world has few common symptoms to spare
  shape.presentOnlyForeign = 1;
  constexpr int kDraws = 100000;
  for (PatientModel model : kPatientModels) {
    int checked = 0;
    for (std::size_t remedy : {0u, 3u}) {
      SCOPED_TRACE(std::string(ModelName(model)) + ", remedy " + std::to_string(remedy + 1));
      std::mt19937 random(7);
      std::map<std::array<std::int8_t, kMaxSymptoms>, int> seen;
      for (int i = 0; i < kDraws; ++i)
        ++seen[SimulatedPatient(model, world.remedies[remedy], world.population, random, shape).grades];
      double covered = 0;
      for (const auto& [grades, count] : seen) {
        SymptomProfile patient;
        patient.grades = grades;
        const double p = std::exp(ExactLogLikelihoods(model, patient, world.remedies, world.population, shape)[remedy]);
        ASSERT_GT(p, 0) << "a patient drawn is possible";
        covered += p;
        if (kDraws * p < 15) continue;
        ++checked;
        EXPECT_NEAR(static_cast<double>(count) / kDraws, p, 5 * std::sqrt(p * (1 - p) / kDraws));
      }
      EXPECT_LE(covered, 1 + 1e-9) << "the chances of distinct patients add up to at most 1";
    }
    EXPECT_GE(checked, 5) << ModelName(model);
  }
}

TEST(ExactLikelihood, TheBundledPatientsArePossibleAndTheExactFirstIsTheCeiling) {
  namespace fs = std::filesystem;
  if (!fs::exists(fs::path(VERMOL_DATA_DIR) / "MMH.Vrm")) GTEST_SKIP() << "no sample data";
  testing::RecordingSink messages;
  KnowledgeBase base;
  LoadKnowledgeBase(VERMOL_DATA_DIR, messages, base);
  ASSERT_TRUE(base.missingFiles.empty());
  const SymptomPopulation population = DescribeSymptoms(base.remedies, base.pageOfSymptom);
  const std::vector<PatientGroup> groups = PosteriorPatients(base, 1, 101, {});
  const PosteriorTables tables(base.remedies, base.pageOfSymptom);
  ASSERT_EQ(groups.size(), kPatientModels.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(groups[g].name);
    int exactFirst = 0, posteriorFirst = 0;
    for (const KnownPatient& patient : groups[g].patients) {
      const std::vector<double> exact = ExactLogLikelihoods(kPatientModels[g], patient.profile, base.remedies, population);
      ASSERT_TRUE(std::isfinite(exact[static_cast<std::size_t>(patient.remedy - 1)])) << "remedy " << patient.remedy;
      exactFirst += MostProbable(exact, 1).front().remedy == patient.remedy;
      posteriorFirst += MostProbable(tables.Probabilities(patient.profile), 1).front().remedy == patient.remedy;
    }
    EXPECT_GE(exactFirst, posteriorFirst);
  }
}

}  // namespace
}  // namespace vermol::knowledge
