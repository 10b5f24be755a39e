// The question list on a small knowledge base whose right answers are known, and the updated
// projection it rests on against the full one.
#include "analysis/question_ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/consistency_rules.h"
#include "synthetic_data.h"

namespace vermol {
namespace {

using test::RandomPassageMatrix;
using test::SeededRandom;

constexpr int kRemedies = 398;
constexpr int kTellsApart = 100;

// Random presence rows; complement rows that load on nothing, so that an absent answer says no
// more than the pictures can (a random complement row would throw every remedy about).
PassageMatrix PresenceOnlyMatrix() {
  PassageMatrix matrix = RandomPassageMatrix(7);
  for (int row = 2; row <= kPassageRows; row += 2) test::SetRow(matrix, row, 1000, std::vector<std::int8_t>(kFactorAxes, 0));
  return matrix;
}  // the one symptom remedies 1 and 2 differ by; in no rule

// A factor matrix made from a seed, random remedies, and remedies 1 and 2 sharing one picture of
// 20 symptoms but for symptom 100: remedy 1 has it strongly, remedy 2 not at all. Pictures of
// either kind: symptoms they leave out unanswered or graded 0.
struct TwinRemedies {
  explicit TwinRemedies(bool completePictures) {
    data.passageMatrix = std::make_unique<PassageMatrix>(PresenceOnlyMatrix());
    data.remedyCoordinates = std::make_unique<RemedyCoordinateTable>();
    data.remedyCount = kRemedies;
    SeededRandom random(11);
    for (int r = 1; r <= kRemedies; ++r) pictures.push_back(test::RandomProfile(random, random.Between(30, 80)));
    SymptomProfile shared;
    while (shared.grades.size() - static_cast<std::size_t>(std::count(shared.grades.begin(), shared.grades.end(), kUnanswered)) < 20) {
      const int s = random.Between(1, kMaxSymptoms);
      if (s != kTellsApart && s != 14) shared[s] = static_cast<std::int8_t>(random.Between(1, 9));
    }
    pictures[0] = pictures[1] = shared;
    pictures[0][kTellsApart] = 8;
    pictures[1][kTellsApart] = 0;
    for (SymptomProfile& picture : pictures) {
      if (!completePictures) continue;
      for (auto& grade : picture.grades) grade = grade < 0 ? 0 : grade;
    }
    for (int r = 1; r <= kRemedies; ++r)
      SetRecord(*data.remedyCoordinates, r, ProjectProfile(*data.passageMatrix, pictures[static_cast<std::size_t>(r - 1)]));
    // The patient: the shared symptoms, as the twins grade them.
    patient = shared;
  }

  FactorData data;
  std::vector<SymptomProfile> pictures;
  SymptomProfile patient;
};

class TwinTest : public ::testing::TestWithParam<bool> {};

TEST_P(TwinTest, TheSymptomThatTellsTheLeadersApartComesFirst) {
  const TwinRemedies base(GetParam());
  const Ranking ranking = RankProfile(base.patient, base.data).ranking;
  const int first = ranking.ranked[0].remedy, second = ranking.ranked[1].remedy;
  ASSERT_EQ(std::min(first, second), 1) << "the twins lead";
  ASSERT_EQ(std::max(first, second), 2) << "the twins lead";

  const std::vector<Question> questions =
      RankQuestions(base.patient, base.data, base.pictures, [](int) { return true; }, kQuestionsListed);
  ASSERT_EQ(questions.size(), static_cast<std::size_t>(kQuestionsListed));
  EXPECT_EQ(questions[0].symptom, kTellsApart);
  EXPECT_EQ(questions[0].presentGrade, 8) << "as the leading remedy that has it grades it";
  EXPECT_EQ(questions[0].firstIfPresent, 1);
  EXPECT_EQ(questions[0].firstIfAbsent, 2);
  // The answers so far fit the twins alone, half and half: whichever way symptom 100 is answered,
  // the first place is then right unless the answer is wrong (one in ten); any other answer leaves
  // the first place on one twin, right half the time.
  EXPECT_NEAR(questions[0].change, 0.9, 0.02);
  EXPECT_LT(questions[1].change, 0.6);
  for (std::size_t i = 1; i < questions.size(); ++i) {
    EXPECT_GE(questions[i - 1].change, questions[i].change) << i;
    EXPECT_LT(base.patient[questions[i].symptom], 0) << "only unanswered symptoms are asked";
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, TwinTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AbsentAsZero" : "AbsentUnanswered"; });

TEST(RankQuestions, AsksOnlyWhatMayBeAskedAndWhatSomeRemedyHas) {
  TwinRemedies base(true);
  // No remedy has symptom 200 (pictures graded 0 there count as not having it).
  for (SymptomProfile& picture : base.pictures) picture[200] = 0;
  const auto questions = RankQuestions(
      base.patient, base.data, base.pictures, [](int s) { return s != kTellsApart && s <= 250; }, kMaxSymptoms);
  for (const Question& q : questions) {
    EXPECT_NE(q.symptom, kTellsApart);
    EXPECT_NE(q.symptom, 200);
    EXPECT_NE(q.symptom, 14) << "no analysis reads it";
    EXPECT_LE(q.symptom, 250);
  }
  EXPECT_TRUE(RankQuestions(base.patient, base.data, base.pictures, [](int) { return false; }, 10).empty());
  EXPECT_TRUE(RankQuestions(base.patient, base.data, base.pictures, [](int) { return true; }, 0).empty());
}

// The updated projection against projecting the answered, completed profile from scratch: the
// sums are added in another order, so a coordinate may differ by one unit of rounding.
struct AnswerCase {
  const char* what;
  int symptom;
  int grade;
};

TEST(AnswerProjection, EqualsTheFullProjectionOfTheAnsweredProfile) {
  const PassageMatrix matrix = RandomPassageMatrix(3);
  SymptomProfile patient;
  for (const auto& [s, g] : {std::pair{1, 4}, {30, 6}, {68, 5}, {120, 2}, {160, 0}, {200, 3}}) patient[s] = static_cast<std::int8_t>(g);
  const AnswerCase cases[] = {
      {"present below the highest grade", 40, 3},
      {"absent", 40, 0},
      {"a new highest grade moves every complement row", 41, 9},
      {"an exclusive pair fills its partner with 0", 2, 5},
      {"an implication raises the implied symptom", 69, 8},
      {"symptom 14 changes nothing", 14, 9},
      {"a symptom already answered", 30, 0},
  };
  const AnswerProjection projection(matrix, patient);
  for (const AnswerCase& c : cases) {
    SymptomProfile answered = patient;
    answered[c.symptom] = static_cast<std::int8_t>(c.grade);
    ApplyConsistencyRules(answered);
    const FactorCoordinates full = ProjectProfile(matrix, answered);
    const FactorCoordinates updated = projection.With(c.symptom, c.grade);
    for (std::size_t j = 0; j < full.size(); ++j) EXPECT_LE(std::abs(full[j] - updated[j]), 1) << c.what << " axis " << j + 1;
  }
}

}  // namespace
}  // namespace vermol
