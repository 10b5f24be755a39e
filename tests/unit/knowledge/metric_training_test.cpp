#include "knowledge/metric_training.h"

#include <gtest/gtest.h>

#include <random>

#include "knowledge/correspondence_analysis.h"
#include "knowledge/doubled_table.h"

namespace vermol::knowledge {
namespace {

// Forty remedies of six to twenty symptoms among the first 60, on six pages of ten, the other
// symptoms absent as in the complete sample pictures; the loadings a plain fit gives them.
struct World {
  std::vector<SymptomProfile> remedies;
  SymptomPopulation population;
  Eigen::MatrixXd loadings;
  World() {
    std::mt19937 random(7);
    for (int r = 0; r < 40; ++r) {
      SymptomProfile picture;
      for (int s = 1; s <= kMaxSymptoms; ++s) picture[s] = 0;
      const int size = 6 + r % 15;
      for (int k = 0; k < size; ++k) picture[1 + static_cast<int>(random() % 60)] = static_cast<std::int8_t>(1 + random() % 9);
      remedies.push_back(picture);
    }
    std::vector<int> pages(kMaxSymptoms + 1, 0);
    for (int s = 1; s <= 60; ++s) pages[static_cast<std::size_t>(s)] = 1 + (s - 1) / 10;
    population = DescribeSymptoms(remedies, pages);
    loadings = AnalyseCorrespondence(DoubledTable(remedies), kFactorAxes).columnStandard;
  }
};

// Loadings that know nothing yet, so that the descent has something to gain.
Eigen::MatrixXd UntrainedLoadings() {
  std::mt19937 random(3);
  std::normal_distribution<double> normal;
  return Eigen::MatrixXd::NullaryExpr(kPassageRows, kFactorAxes, [&] { return normal(random); });
}

double WrongWayShare(const MonotoneCount& count) {
  return count.pairs ? static_cast<double>(count.wrongWay) / count.pairs : 0;
}

TEST(MetricTraining, TheMonotoneTermTurnsFewerAnswersTheWrongWay) {
  const World world;
  TrainingOptions options;
  options.steps = 60;
  options.patientsPerRemedy = 4;
  options.learningRate = 0.05;
  options.validationPatients = 0;
  options.monotoneWeight = 1e-9;  // counted, hardly weighed
  TrainingReport plain, monotone;
  TrainLoadings(world.loadings, world.remedies, world.population, options, &plain);
  options.monotoneWeight = 50;
  TrainLoadings(world.loadings, world.remedies, world.population, options, &monotone);
  ASSERT_GT(plain.wrongWayAfter.pairs, 100);
  EXPECT_EQ(monotone.wrongWayBefore.pairs, plain.wrongWayBefore.pairs);  // the same answers
  EXPECT_GT(WrongWayShare(plain.wrongWayAfter), 0);
  EXPECT_LT(WrongWayShare(monotone.wrongWayAfter), WrongWayShare(plain.wrongWayAfter) / 2);
}

TEST(MetricTraining, TheStepKeptIsTheBestCheckOnHeldOutPatients) {
  const World world;
  TrainingOptions options;
  options.steps = 35;
  options.patientsPerRemedy = 2;
  options.validationPatients = 2;
  options.validationEvery = 10;
  const Eigen::MatrixXd start = UntrainedLoadings();
  TrainingReport report;
  const Eigen::MatrixXd kept = TrainLoadings(start, world.remedies, world.population, options, &report);
  // Checked before the first step, every ten steps and after the last.
  EXPECT_TRUE(report.stepKept % 10 == 0 || report.stepKept == 35) << report.stepKept;
  ASSERT_GT(report.stepKept, 0) << "the descent gained nothing: the check below would be empty";
  EXPECT_GT(report.heldOutFirst, 0);
  // The loadings kept are those of that step of the same descent.
  options.steps = report.stepKept;
  options.validationPatients = 0;
  const Eigen::MatrixXd again = TrainLoadings(start, world.remedies, world.population, options);
  EXPECT_LT((kept - again).norm(), 1e-9 * kept.norm());
}

// Chunks of patients, not threads, fix the order of every sum: the loadings are the same to the
// bit, and so is what the report counts, whatever the number of threads.
TEST(MetricTraining, TheSameLoadingsWhateverTheNumberOfThreads) {
  const World world;
  TrainingOptions options;
  options.steps = 15;
  options.patientsPerRemedy = 9;  // 1440 patients: several chunks of them
  options.validationEvery = 5;
  options.threads = 1;
  TrainingReport alone;
  const Eigen::MatrixXd one = TrainLoadings(world.loadings, world.remedies, world.population, options, &alone);
  ASSERT_FALSE(one.isApprox(world.loadings)) << "the descent moved nothing: the check below would be empty";
  for (int threads : {2, 7}) {
    options.threads = threads;
    TrainingReport report;
    const Eigen::MatrixXd many = TrainLoadings(world.loadings, world.remedies, world.population, options, &report);
    EXPECT_TRUE((many.array() == one.array()).all()) << threads << " threads";
    EXPECT_EQ(report.stepKept, alone.stepKept);
    EXPECT_EQ(report.heldOutFirst, alone.heldOutFirst);
    EXPECT_EQ(report.wrongWayAfter.pairs, alone.wrongWayAfter.pairs);
    EXPECT_EQ(report.wrongWayAfter.wrongWay, alone.wrongWayAfter.wrongWay);
  }
}

// The case-shaped patients, the well-proven patients' own temperature and the reweighting by the
// peers' lead keep that: the peers' rankings and the groups' rates are summed in a fixed order too.
TEST(MetricTraining, TheSameLoadingsWhateverTheThreadsWhenReweightedByThePeers) {
  const World world;
  TrainingOptions options;
  options.steps = 12;
  options.patientsPerRemedy = 7;
  options.caseLikePatients = 3;
  options.provenRemedies = 10;
  options.provenTemperature = 8;
  options.trailRate = 0.05;
  options.keepLeastTrail = true;
  options.validationPatients = 3;
  options.validationEvery = 4;
  options.threads = 1;
  TrainingReport alone;
  const Eigen::MatrixXd one = TrainLoadings(world.loadings, world.remedies, world.population, options, &alone);
  ASSERT_FALSE(one.isApprox(world.loadings)) << "the descent moved nothing: the check below would be empty";
  EXPECT_GE(alone.heldOutTrail, 0);
  options.threads = 5;
  TrainingReport report;
  const Eigen::MatrixXd many = TrainLoadings(world.loadings, world.remedies, world.population, options, &report);
  EXPECT_TRUE((many.array() == one.array()).all());
  EXPECT_EQ(report.stepKept, alone.stepKept);
  EXPECT_EQ(report.heldOutTrail, alone.heldOutTrail);
  // Without the case-shaped patients the descent differs: they take part in it.
  options.caseLikePatients = 0;
  const Eigen::MatrixXd without = TrainLoadings(world.loadings, world.remedies, world.population, options);
  EXPECT_FALSE((without.array() == one.array()).all());
}

// Fixed patients replace the simulated ones and choose the step kept: the simulation's settings
// no longer matter (the first seed still draws the monotone answers), and a case in a group of
// its own takes part in the descent.
TEST(MetricTraining, FixedPatientsAreTheOnlyOnesTrainedAndChecked) {
  const World world;
  TrainingOptions options;
  options.steps = 30;
  options.validationEvery = 5;
  options.learningRate = 0.05;
  // A picture's first `kept` present symptoms told, among the next picture's first three.
  const auto told = [&](std::size_t r, int kept) {
    SymptomProfile patient;
    const SymptomProfile &own = world.remedies[r], &next = world.remedies[(r + 1) % world.remedies.size()];
    for (int s = 1, present = 0, foreign = 0; s <= kMaxSymptoms; ++s) {
      if (next[s] > 0 && foreign++ < 3) patient[s] = next[s];
      if (own[s] > 0 && present++ < kept) patient[s] = own[s];
    }
    return patient;
  };
  for (std::size_t r = 0; r < world.remedies.size(); ++r)
    options.fixedPatients.push_back({told(r, 3), static_cast<int>(r), 0});
  const Eigen::MatrixXd start = UntrainedLoadings();
  TrainingReport report;
  const Eigen::MatrixXd fixed = TrainLoadings(start, world.remedies, world.population, options, &report);
  ASSERT_GT(report.stepKept, 0) << "the descent gained nothing (" << report.heldOutFirst << "): the checks below would be empty";
  EXPECT_GT(report.heldOutFirst, 0.5) << "the patients trained on come first";
  struct Change {
    const char* name;
    void (*apply)(TrainingOptions&);
  };
  const Change ignored[] = {
      {"patients per remedy", [](TrainingOptions& o) { o.patientsPerRemedy = 3; }},
      {"case-like patients", [](TrainingOptions& o) { o.caseLikePatients = 5; }},
      {"validation patients", [](TrainingOptions& o) { o.validationPatients = 4; }},
  };
  for (const Change& change : ignored) {
    TrainingOptions changed = options;
    change.apply(changed);
    const Eigen::MatrixXd again = TrainLoadings(start, world.remedies, world.population, changed);
    EXPECT_TRUE((again.array() == fixed.array()).all()) << change.name;
  }
  // One case of two symptoms beside the forty patients.
  options.fixedPatients.push_back({told(3, 2), 3, CaseWayGroup(2)});
  const Eigen::MatrixXd withCase = TrainLoadings(start, world.remedies, world.population, options);
  EXPECT_GT((withCase - fixed).norm(), 1e-3 * fixed.norm());
}

}  // namespace
}  // namespace vermol::knowledge
