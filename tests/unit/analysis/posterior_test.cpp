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
