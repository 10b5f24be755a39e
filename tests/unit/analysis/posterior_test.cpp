// The second opinion's posterior on three remedies small enough to work by hand. Symptoms 1 and 2
// are each had by two of the three remedies, so with foreign symptoms at 0.3 x the share of
// remedies having them a patient lacking them in the picture has them with a chance of 0.2; with
// presence one half at every grade, a patient of a picture that has one has it with a chance of
// 1 - 0.5 x 0.8 = 0.6 (as its own, or as a foreign complaint). Grades say nothing (a huge grade
// noise). So a present symptom the picture has weighs 0.6 / 0.2 = 3 against a picture that lacks
// it; a denial 0.4 / 0.8 = 1/2; an unanswered symptom (half of the present ones told unasked)
// 0.7 / 0.9 = 7/9, or, on a walked page where every present one would have been told, as much
// as a denial.
#include "analysis/posterior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vermol {
namespace {

constexpr int kFirst = 1, kSecond = 2, kThird = 3, kLeftOut = 14;

PosteriorModel HandModel() {
  PosteriorModel model;
  model.presenceBase = 0;
  model.presenceSlope = 0;
  model.denialFloor = 0;
  model.gradeNoise = 1e12;
  model.foreignRate = 0.3;
  model.spontaneous = 0.5;
  model.walkedPage = 1.0;
  model.temper = 1;
  model.kinds.clear();
  return model;
}

// Remedy 1 has symptom 1, remedy 2 symptom 2, remedy 3 both; symptom 3 shares their page.
std::vector<SymptomProfile> HandPictures() {
  std::vector<SymptomProfile> pictures(3);
  for (SymptomProfile& picture : pictures)
    for (int s = 1; s <= kMaxSymptoms; ++s) picture[s] = 0;
  pictures[0][kFirst] = 5;
  pictures[1][kSecond] = 5;
  pictures[2][kFirst] = pictures[2][kSecond] = 5;
  return pictures;
}

std::vector<int> SharedPage() {
  std::vector<int> pages(kMaxSymptoms + 1, 0);
  pages[kFirst] = pages[kSecond] = pages[kThird] = 7;
  return pages;
}

struct HandCase {
  const char* name;
  int second;  // the answer to symptom 2 (-1 unanswered)
  int third;   // the answer to symptom 3, which no remedy has
  double temper;
  std::array<double, 3> weights;  // the likelihoods, by hand, up to a common factor
  double walkedTemper = 1;        // for a patient with a denial, on top of the temper
};

class PosteriorByHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(PosteriorByHand, MatchesTheHandWorkedWeights) {
  const HandCase& c = GetParam();
  PosteriorModel model = HandModel();
  model.temper = c.temper;
  model.walkedTemper = c.walkedTemper;
  const PosteriorTables tables(HandPictures(), SharedPage(), model);
  SymptomProfile patient;
  patient[kFirst] = 5;
  patient[kSecond] = static_cast<std::int8_t>(c.second);
  patient[kThird] = static_cast<std::int8_t>(c.third);
  patient[kLeftOut] = 9;  // a patient datum: it never counts
  const std::vector<double> p = tables.Probabilities(patient);
  ASSERT_EQ(p.size(), 3u);
  const double temper = c.temper * (c.second == 0 || c.third == 0 ? c.walkedTemper : 1);
  double sum = 0;
  for (double w : c.weights) sum += std::pow(w, 1 / temper);
  for (std::size_t r = 0; r < 3; ++r) EXPECT_NEAR(p[r], std::pow(c.weights[r], 1 / temper) / sum, 1e-9) << r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosteriorByHand,
    ::testing::Values(
        // 3, 7/9, 3 x 7/9: x 9 gives 27, 7, 21.
        HandCase{"SecondUnanswered", -1, -1, 1, {27, 7, 21}},
        // The denial: 3, 1/2, 3 x 1/2: x 2 gives 6, 1, 3.
        HandCase{"SecondDenied", 0, -1, 1, {6, 1, 3}},
        // A 0 on the page makes it walked: the unanswered symptom 2 then weighs as a denial.
        HandCase{"PageWalked", -1, 0, 1, {6, 1, 3}},
        // A foreign symptom present (no remedy has symptom 3) weighs alike on all.
        HandCase{"ForeignAlike", -1, 6, 1, {27, 7, 21}},
        // Tempered by 2: every likelihood to the power 1/2.
        HandCase{"Tempered", -1, -1, 2, {27, 7, 21}},
        // A patient with a denial (here on symptom 2, or on the page's symptom 3) is tempered by
        // walkedTemper as well: every likelihood squared; one without a denial is not.
        HandCase{"DeniedAndWalkedTemper", 0, -1, 1, {6, 1, 3}, 0.5},
        HandCase{"PageWalkedAndWalkedTemper", -1, 0, 2, {6, 1, 3}, 0.5},
        HandCase{"NoDenialNoWalkedTemper", -1, 6, 1, {27, 7, 21}, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The kind of patient unknown, each remedy's likelihood is the kinds' mixture. A second kind told
// apart from the usual only by how often it tells a symptom of the picture (3 in 4, so present
// with a chance of 1 - 1/4 x 0.8 = 0.8): a present symptom weighs 0.8 / 0.2 = 4, an unanswered
// one 0.6 / 0.9 = 2/3, where the usual kind weighs 3 and 7/9. Or a kind that tells one keynote
// drawn by grade: remedies 1 and 2 (one symptom at grade 5) tell theirs surely, remedy 3 (two)
// each with a chance of 1/2, so 5 and 5/9 against 3 and 7/9 for remedy 3's pair.
struct KindCase {
  const char* name;
  double share;     // the second kind's
  double keynotes;  // 0: the second kind tells 3 in 4 of the picture
  std::array<double, 3> weights;
};

class PosteriorOfKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PosteriorOfKinds, MixesTheKindsLikelihoodsByTheirShares) {
  const KindCase& c = GetParam();
  PosteriorModel model = HandModel();
  PatientKind other;
  other.share = c.share;
  other.presenceBase = std::log(3.0), other.presenceSlope = 0;
  other.keynotes = c.keynotes;
  other.gradeNoise = model.gradeNoise, other.foreignRate = model.foreignRate, other.spontaneous = model.spontaneous;
  model.kinds = {other};
  const PosteriorTables tables(HandPictures(), SharedPage(), model);
  SymptomProfile patient;
  patient[kFirst] = 5;
  const std::vector<double> p = tables.Probabilities(patient);
  double sum = 0;
  for (double w : c.weights) sum += w;
  for (std::size_t r = 0; r < 3; ++r) EXPECT_NEAR(p[r], c.weights[r] / sum, 1e-9) << r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosteriorOfKinds,
    ::testing::Values(
        // Half each: (3 + 4) / 2, (7/9 + 2/3) / 2, (7/3 + 8/3) / 2; x 18 gives 63, 13, 45.
        KindCase{"HalfEach", 0.5, 0, {63, 13, 45}},
        // A quarter: 3/4 x 3 + 1/4 x 4 and so on; x 12 gives 39, 9, 29.
        KindCase{"AQuarter", 0.25, 0, {39, 9, 29}},
        // A kind of no share is no kind: the usual alone, 27, 7, 21 as above.
        KindCase{"NoShare", 0, 0, {27, 7, 21}},
        // Every patient of the keynote kind: 5, 5/9, 3 x 7/9; x 9 gives 45, 5, 21.
        KindCase{"OneKeynoteByGrade", 1, 1, {45, 5, 21}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Posterior, GradesNearThePicturesWeighMoreAndAPriorShiftsTheOdds) {
  PosteriorModel model = HandModel();
  model.gradeNoise = 1;
  std::vector<SymptomProfile> pictures = HandPictures();
  pictures[2][kFirst] = 9;  // remedy 3 now grades symptom 1 far from the patient's 5
  const PosteriorTables tables(pictures, {}, model);
  SymptomProfile patient;
  patient[kFirst] = 5;
  patient[kSecond] = 5;
  std::vector<double> p = tables.Probabilities(patient);
  // Remedy 3 has both, but symptom 1 four grades off: less likely than a remedy that has one of
  // them at the patient's grade.
  EXPECT_NEAR(p[0], p[1], 1e-12);
  EXPECT_LT(p[2], p[1]) << "the grades apart cost remedy 3 more than the symptom it has gains";
  // The prior restricted to the largest picture leaves it alone.
  const std::vector<double> prior = ProvenPrior(pictures, 1, 1.0);
  p = tables.Probabilities(patient, prior);
  EXPECT_DOUBLE_EQ(p[2], 1.0);
  EXPECT_EQ(p[0], 0.0);
}

// A grade far from the picture's is still the patient's own complaint, of any grade, when the
// symptom is not told as the picture's (a chance of 1/2 here): the answer weighs 1/2 against a
// picture lacking the symptom, never next to nothing, however sharp the grades.
TEST(Posterior, AGradeFarFromThePicturesWeighsAsAForeignComplaint) {
  PosteriorModel model = HandModel();
  model.gradeNoise = 0.1;
  const PosteriorTables tables(HandPictures(), {}, model);
  EXPECT_NEAR(tables.AnswerEvidence(kFirst, 9, 1), std::log(0.5), 1e-9);
  EXPECT_GT(tables.AnswerEvidence(kFirst, 9, 9), std::log(3.0)) << "the picture's own grade weighs more";
}

TEST(Posterior, MostProbableOrdersByProbabilityThenNumber) {
  const std::vector<double> p{0.2, 0.5, 0.2, 0.1};
  const std::vector<RemedyProbability> most = MostProbable(p, 3);
  ASSERT_EQ(most.size(), 3u);
  EXPECT_EQ(most[0].remedy, 2);
  EXPECT_EQ(most[1].remedy, 1) << "equal probabilities: the lower number first";
  EXPECT_EQ(most[2].remedy, 3);
  EXPECT_EQ(MostProbable(p, 10).size(), 4u);
}

TEST(Posterior, NothingAnsweredSpeaksOnlyAgainstTheLargerPicture) {
  const PosteriorTables tables(HandPictures(), {});
  SymptomProfile nothing;
  const std::vector<double> p = tables.Probabilities(nothing);
  // Unanswered symptoms speak against the larger picture a little, never for it.
  EXPECT_GT(p[0], p[2]);
  EXPECT_NEAR(p[0], p[1], 1e-12);
  double sum = 0;
  for (double x : p) sum += x;
  EXPECT_NEAR(sum, 1, 1e-12);
}

}  // namespace
}  // namespace vermol
