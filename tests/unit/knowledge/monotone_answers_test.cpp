#include "knowledge/monotone_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "analysis/analyse_profile.h"
#include "knowledge/knowledge_base.h"
#include "knowledge_test_files.h"

namespace vermol::knowledge {
namespace {

SymptomProfile Profile(std::initializer_list<std::pair<int, int>> grades) {
  SymptomProfile profile;
  for (const auto& [symptom, grade] : grades) profile[symptom] = static_cast<std::int8_t>(grade);
  return profile;
}

// Symptom 7: remedies 1 (9) and 3 (5) have it, 2 (0) and 4 (unanswered) lack it, 5 (2) neither.
const std::vector<SymptomProfile> kFive = {Profile({{7, 9}}), Profile({{7, 0}}), Profile({{7, 5}}), Profile({}),
                                           Profile({{7, 2}})};

struct CrossingCase {
  const char* what;
  bool denial;
  std::vector<int> before, after;
  long long pairs, wrongWay;
};

class Crossings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(Crossings, CountsThePairsOfTheTenAndThoseMovedTheWrongWay) {
  const CrossingCase& c = GetParam();
  CrossingCount count;
  const Standing before = Standing::FromOrder(c.before), after = Standing::FromOrder(c.after);
  if (c.denial)
    CountDenial(before, after, 7, kFive, count);
  else
    CountAffirmation(before, after, 7, kFive, count);
  EXPECT_EQ(count.pairs, c.pairs);
  EXPECT_EQ(count.wrongWay, c.wrongWay);
}

// Pairs (has, lacks): (1, 2), (1, 4), (3, 2), (3, 4); remedy 5 is in none.
INSTANTIATE_TEST_SUITE_P(
    Orders, Crossings,
    ::testing::Values(
        // Those that lack it stood above: denying it lifts 1 over both and 3 over 4.
        CrossingCase{"DenialLiftsThoseThatHaveIt", true, {2, 4, 1, 5, 3}, {1, 2, 3, 4, 5}, 4, 3},
        CrossingCase{"DenialLeavesTheOrder", true, {2, 4, 1, 5, 3}, {2, 4, 1, 5, 3}, 4, 0},
        // Those that have it stood above: a denial has no pair to cross.
        CrossingCase{"DenialWithTheRightOrderAlready", true, {1, 3, 2, 4, 5}, {4, 2, 5, 3, 1}, 0, 0},
        CrossingCase{"AffirmationLiftsThoseThatLackIt", false, {1, 3, 2, 4, 5}, {2, 1, 4, 3, 5}, 4, 3},
        CrossingCase{"AffirmationMixedBefore", false, {1, 2, 3, 4, 5}, {4, 2, 1, 3, 5}, 3, 3}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MonotoneAnswers, CandidatesSplitTheTenAndTheAffirmedGradeIsTheBestPlacedHoldersGrade) {
  // Symptom 7 splits the five; 8 only weakly held (3) by one; 9 held by all; 10 answered already;
  // 14 never asked.
  std::vector<SymptomProfile> remedies = kFive;
  remedies[0][8] = 3;
  for (SymptomProfile& remedy : remedies) remedy[9] = remedy[10] = remedy[14] = 6;
  remedies[1][10] = remedies[1][14] = 0;
  const SymptomProfile patient = Profile({{10, 2}});
  EXPECT_EQ(CandidateSymptoms(patient, {1, 2, 3, 4, 5}, remedies), std::vector<int>{7});
  EXPECT_TRUE(CandidateSymptoms(patient, {1, 3, 5}, remedies).empty()) << "none of these lacks it";
  EXPECT_EQ(AffirmedGrade(Standing::FromOrder({2, 3, 4, 1, 5}), 7, remedies), 5);
  EXPECT_EQ(AffirmedGrade(Standing::FromOrder({2, 1, 4, 3, 5}), 7, remedies), 9);
}

TEST(MonotoneAnswers, TheCosineCanDropARemedyThatHasTheAffirmedSymptom) {
  // The patient has 1 and 3 at 9; remedies 1 (C), 2 (A) and 3 (B) all have them at 9, tie at the
  // patient's length and stand in their numbers' order. The patient then affirms symptom 2 at C's
  // grade 4: C rises, but A, which has it at 9, gains less likeness than its length grows
  // ((162 + 36) / sqrt(243) = 12.70 against sqrt(162) = 12.73) and falls below B, which lacks it.
  // Denial has no pair: nothing that lacks it stood above one that has it.
  const std::vector<SymptomProfile> remedies = {Profile({{1, 9}, {3, 9}, {2, 4}}), Profile({{1, 9}, {3, 9}, {2, 9}}),
                                                Profile({{1, 9}, {3, 9}, {2, 0}})};
  const SymptomProfile patient = Profile({{1, 9}, {3, 9}});
  const FactorData none;
  MonotoneCounts cosine, sum;
  CountMonotoneAnswers(PeerIndex(PeerMethod::kCosine), patient, 1, 2, remedies, none, cosine);
  CountMonotoneAnswers(PeerIndex(PeerMethod::kSumOfGrades), patient, 1, 2, remedies, none, sum);
  EXPECT_EQ(cosine.affirmation.pairs, 2);
  EXPECT_EQ(cosine.affirmation.wrongWay, 1);
  EXPECT_EQ(cosine.denial.pairs, 0);
  EXPECT_EQ(sum.affirmation.pairs, 2);
  EXPECT_EQ(sum.affirmation.wrongWay, 0) << "a sum only grows for the remedies that have the symptom";
}

TEST(MonotoneAnswers, AsksAtMostThreeSymptomsPerPatient) {
  // Ten symptoms split the two remedies: three of them are asked.
  std::vector<SymptomProfile> remedies(2);
  for (int s = 20; s < 30; ++s) {
    remedies[0][s] = 5;
    remedies[1][s] = 0;
  }
  const SymptomProfile patient;
  const FactorData none;
  const auto count = [&](std::uint32_t seed) {
    MonotoneCounts counts;
    CountMonotoneAnswers(PeerIndex(PeerMethod::kSumOfGrades), patient, seed, 1, remedies, none, counts);
    return counts;
  };
  EXPECT_EQ(count(4).affirmation.pairs, 3) << "one pair per symptom asked, and three asked";
  EXPECT_EQ(count(4).denial.pairs, 0) << "remedy 1 stands first already";
}

// The analysis' standing on the bundled data: its ten as the analysis lists them, then every other
// remedy once; and on real patients the sums never cross the wrong way, which the counting must see.
TEST(MonotoneAnswers, OnTheBundledData) {
  testing::RecordingSink messages;
  KnowledgeBase base;
  LoadKnowledgeBase(VERMOL_DATA_DIR, messages, base);
  if (!base.missingFiles.empty() || base.pageOfSymptom.empty()) GTEST_SKIP() << "no bundled data";
  const SymptomPopulation population = DescribeSymptoms(base.remedies, base.pageOfSymptom);
  std::mt19937 random(5);
  std::array<MonotoneCounts, kMethods> counts;
  for (int i = 1; i <= 40; ++i) {
    const SymptomProfile& remedy = base.remedies[static_cast<std::size_t>(i - 1)];
    const SymptomProfile patient = SimulatedPatient(PatientModel::kPresentOnly, remedy, population, random);
    const Standing standing = AnalysisStanding(patient, base.factors);
    const Ranking ranking = RankProfile(patient, base.factors).ranking;
    ASSERT_EQ(standing.Ten().size(), static_cast<std::size_t>(ranking.rankedCount));
    for (int e = 0; e < ranking.rankedCount; ++e)
      EXPECT_EQ(standing.Ten()[static_cast<std::size_t>(e)], ranking.ranked[e].remedy);
    std::vector<int> order = standing.Order();
    std::sort(order.begin(), order.end());
    ASSERT_EQ(order.size(), base.remedies.size());
    for (std::size_t k = 0; k < order.size(); ++k) ASSERT_EQ(order[k], static_cast<int>(k + 1));
    for (std::size_t method = 0; method < kMethods; ++method)
      CountMonotoneAnswers(method, patient, 5, i, base.remedies, base.factors, counts[method]);
  }
  for (std::size_t method = 0; method < kMethods; ++method) {
    EXPECT_GT(counts[method].denial.pairs, 0) << method;
    EXPECT_GT(counts[method].affirmation.pairs, 0) << method;
  }
  for (PeerMethod sum : {PeerMethod::kSumOfGrades, PeerMethod::kRarityWeighted}) {
    EXPECT_EQ(counts[PeerIndex(sum)].denial.wrongWay, 0) << MethodName(sum);
    EXPECT_EQ(counts[PeerIndex(sum)].affirmation.wrongWay, 0) << MethodName(sum);
  }
}

}  // namespace
}  // namespace vermol::knowledge
