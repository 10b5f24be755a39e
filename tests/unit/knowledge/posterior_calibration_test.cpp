// The second opinion on the bundled knowledge base, on seeds of their own (101, neither the ones
// its numbers were fitted on, 1000 and up, nor the README's): its first place at least as often
// right as the factor analysis and every peer on every patient model and every variant of the
// classical cases, and the first remedy's probability calibrated. A rebuild of the data or a change
// of the model that breaks either fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "knowledge/classical_cases.h"
#include "knowledge/evaluation.h"
#include "knowledge/posterior_evaluation.h"
#include "knowledge/symptom_keys.h"
#include "knowledge_test_files.h"

namespace vermol::knowledge {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kHeldOutSeed = 101;
// Measured on the README's seeds: 1.6 points, every group pooled. Each group alone is held to the
// goal of 5 points where the README's seeds meet it; where they do not (keynotes among common
// complaints, 8.3; the classical cases as written without their 3 strongest, 6.0) to 10.
constexpr double kPooledCalibrationCeiling = 0.03;
constexpr double kCalibrationGoal = 0.05;
constexpr double kCalibrationShort = 0.10;

double CalibrationCeiling(const std::string& group) {
  return group == "keynotes in noise" || group == "classical cases, 3 strongest out, as written" ? kCalibrationShort
                                                                                                 : kCalibrationGoal;
}

class BundledPosterior : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path cases = fs::path(VERMOL_FIXTURES_DIR) / "knowledge" / "classical_cases.txt";
    const fs::path symptoms = fs::path(VERMOL_FIXTURES_DIR) / ".." / ".." / "data" / "symptoms.tsv";
    if (!fs::exists(fs::path(VERMOL_DATA_DIR) / "MMH.Vrm") || !fs::exists(symptoms)) GTEST_SKIP() << "no sample data";
    LoadKnowledgeBase(VERMOL_DATA_DIR, messages_, base_);
    ASSERT_TRUE(base_.missingFiles.empty());
    groups_ = PosteriorPatients(base_, 1, kHeldOutSeed, LoadClassicalCases(cases.string(), LoadSymptomKeys(symptoms.string())));
  }
  testing::RecordingSink messages_;
  KnowledgeBase base_;
  std::vector<PatientGroup> groups_;
};

TEST_F(BundledPosterior, FirstAsOftenAsTheAnalysisAndEveryPeerAndCalibrated) {
  const PosteriorTables tables(base_.remedies, base_.pageOfSymptom);
  Reliability pooled;
  ASSERT_EQ(groups_.size(), kPatientModels.size() + kCaseVariants.size());
  for (const PatientGroup& group : groups_) {
    Reliability reliability;
    MethodRates rates;
    for (const KnownPatient& patient : group.patients) {
      const std::vector<double> p = tables.Probabilities(patient.profile);
      reliability.Count(p, patient.remedy);
      pooled.Count(p, patient.remedy);
      RatePatient(patient.profile, patient.remedy, base_.remedies, base_.factors, rates);
    }
    for (std::size_t m = 0; m < rates.size(); ++m)
      EXPECT_GE(reliability.first, rates[m].first) << group.name << ", method " << m;
    EXPECT_LE(reliability.CalibrationError(), CalibrationCeiling(group.name)) << group.name;
  }
  EXPECT_LE(pooled.CalibrationError(), kPooledCalibrationCeiling);
}

}  // namespace
}  // namespace vermol::knowledge
