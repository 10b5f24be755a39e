// The sample knowledge base the build generates: it loads as the program loads it, and the
// method finds its remedies. A rebuild of the data that breaks either fails here.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/factor_tables.h"
#include "knowledge/evaluation.h"
#include "knowledge/knowledge_base.h"
#include "knowledge/monotone_answers.h"
#include "knowledge/passage_matrix.h"
#include "knowledge_test_files.h"
#include "projection_checks.h"

namespace vermol::knowledge {
namespace {

namespace fs = std::filesystem;

// Measured on the sample data (see "Sample knowledge base" in the README): every remedy's own
// picture ranked first, patients with present symptoms only found within the ten 94 % of the time.
// The floors leave room for edits to the pictures, not for a broken method.
constexpr double kSelfFirstFloor = 0.97;
constexpr double kSelfWithinTenFloor = 0.995;
constexpr double kPresentOnlyWithinTenFloor = 0.90;
// Seeds of their own: neither the ones the factor matrix is refined on nor the README's.
constexpr EvaluationPlan kHeldOutPlan{2, {101, 101, 101, 101}, 60};

bool SourcesExist() {
  const fs::path sources = fs::path(VERMOL_FIXTURES_DIR) / ".." / ".." / "data" / "materia_medica";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(sources, error))
    if (entry.path().extension() == ".txt") return true;
  return false;
}

class BundledKnowledgeBase : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SourcesExist()) GTEST_SKIP() << "no remedy pictures in data/materia_medica yet";
    LoadKnowledgeBase(VERMOL_DATA_DIR, messages_, base_);
  }
  testing::RecordingSink messages_;
  KnowledgeBase base_;
};

TEST_F(BundledKnowledgeBase, LoadsWithoutAnyMessage) {
  EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  EXPECT_TRUE(base_.missingFiles.empty());
  EXPECT_TRUE(base_.materiaMedica.managed);
  EXPECT_EQ(base_.materiaMedica.image.Count(), RemedyCount());
  EXPECT_EQ(base_.remedies.size(), static_cast<std::size_t>(RemedyCount()));
  EXPECT_EQ(fs::file_size(fs::path(VERMOL_DATA_DIR) / "Passage7.Dta"), kPassageMatrixSize);
}

TEST_F(BundledKnowledgeBase, FactorMatrixKeepsTheProjectionWithinItsIntegers) {
  ASSERT_TRUE(base_.missingFiles.empty());
  const std::vector<PassageRow> rows = DecodePassageMatrix(*base_.factors.passageMatrix);
  EXPECT_TRUE(BoundProjection(rows).WithinIntegerRanges());
  int which = 0;
  for (const SymptomProfile& profile : testing::AdversarialProfiles())
    testing::ExpectNoOverflow(rows, profile, which++);
  for (const SymptomProfile& remedy : base_.remedies) testing::ExpectNoOverflow(rows, remedy, which++);
}

TEST_F(BundledKnowledgeBase, RecognisesRemediesHoweverThePatientIsAnswered) {
  ASSERT_TRUE(base_.missingFiles.empty());
  ASSERT_FALSE(base_.pageOfSymptom.empty());
  const Evaluation result = EvaluateKnowledgeBase(
      base_.remedies, base_.factors, DescribeSymptoms(base_.remedies, base_.pageOfSymptom), kHeldOutPlan);
  EXPECT_GE(result.ownPicture[kAnalysisMethod].FirstShare(), kSelfFirstFloor);
  EXPECT_GE(result.ownPicture[kAnalysisMethod].WithinTenShare(), kSelfWithinTenFloor);
  EXPECT_GE(result.byModel[0][kAnalysisMethod].WithinTenShare(), kPresentOnlyWithinTenFloor);
  // The second prior counts the same patients, of the 60 largest pictures only.
  EXPECT_EQ(result.largestOwnPicture[kAnalysisMethod].patients, kHeldOutPlan.largestPictures);
  for (std::size_t m = 0; m < kPatientModels.size(); ++m) {
    for (std::size_t method = 0; method < kMethods; ++method) {
      const RecognitionRate &some = result.largestByModel[m][method], &all = result.byModel[m][method];
      EXPECT_EQ(some.patients, kHeldOutPlan.largestPictures * kHeldOutPlan.patientsPerRemedy);
      EXPECT_LE(some.first, all.first);
      EXPECT_LE(some.withinTen, all.withinTen);
      EXPECT_LE(all.withinTen - some.withinTen, all.patients - some.patients);
    }
  }
  for (std::size_t m = 0; m < kPatientModels.size(); ++m) {
    const RecognitionRate& analysis = result.byModel[m][kAnalysisMethod];
    if (kPatientModels[m] == PatientModel::kKeynotesMissing) {
      // Within the ten at least as often as every peer (the sum of grades comes close there); first
      // at least as often as the sums, far ahead of them.
      for (PeerMethod peer : kPeerMethods)
        EXPECT_GE(analysis.withinTen, result.byModel[m][PeerIndex(peer)].withinTen)
            << ModelName(kPatientModels[m]) << " / " << MethodName(peer);
      for (PeerMethod peer : {PeerMethod::kSumOfGrades, PeerMethod::kRarityWeighted})
        EXPECT_GE(analysis.first, result.byModel[m][PeerIndex(peer)].first)
            << ModelName(kPatientModels[m]) << " / " << MethodName(peer);
      continue;
    }
    for (PeerMethod peer : {PeerMethod::kSumOfGrades, PeerMethod::kRarityWeighted}) {
      const RecognitionRate& other = result.byModel[m][PeerIndex(peer)];
      EXPECT_GE(analysis.withinTen, other.withinTen) << ModelName(kPatientModels[m]) << " / " << MethodName(peer);
      EXPECT_GE(analysis.first, other.first) << ModelName(kPatientModels[m]) << " / " << MethodName(peer);
    }
  }
}

// A denial never lifts a remedy having the symptom over one lacking it among the ten, nor an
// affirmation the reverse, but in a few pairs in a thousand (the refinement weighs such pairs).
TEST_F(BundledKnowledgeBase, AnswersMoveTheRemediesTheWayTheySpeak) {
  ASSERT_TRUE(base_.missingFiles.empty());
  const auto counts = MeasureMonotoneAnswers(base_.remedies, base_.factors,
                                             DescribeSymptoms(base_.remedies, base_.pageOfSymptom), kHeldOutPlan);
  const MonotoneCounts& analysis = counts[kAnalysisMethod];
  ASSERT_GT(analysis.denial.pairs, 1000);
  ASSERT_GT(analysis.affirmation.pairs, 1000);
  EXPECT_LE(analysis.denial.Share(), 0.005);
  EXPECT_LE(analysis.affirmation.Share(), 0.005);
}

TEST_F(BundledKnowledgeBase, PicturesAreCompleteSoThatDeniedSymptomsMeetThemOnTheSameFooting) {
  for (const SymptomProfile& remedy : base_.remedies)
    for (int s = 1; s <= kMaxSymptoms; ++s) ASSERT_EQ(remedy[s] < 0, s == 14) << s;
}

}  // namespace
}  // namespace vermol::knowledge
