// The question list on a small knowledge base whose right answers are known, and the updated
// projection it rests on against the full one.
#include "analysis/question_ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/consistency_rules.h"
#include "analysis/ranking.h"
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
  // The answers so far fit the twins alone, half and half: the first place after the answer is
  // right when remedy 1's patient has symptom 100 or remedy 2's lacks it, as the patient model
  // gives those chances; the probability's first follows the answer as the analysis's does.
  const PosteriorTables tables(base.pictures, {});
  const std::vector<double> p = tables.Probabilities(base.patient);
  ASSERT_NEAR(p[0] + p[1], 1, 0.01);
  EXPECT_NEAR(questions[0].change,
              p[0] * tables.PresentChance(kTellsApart, 8) + p[1] * (1 - tables.PresentChance(kTellsApart, 0)), 0.01);
  EXPECT_EQ(questions[0].posteriorIfPresent, 1);
  EXPECT_EQ(questions[0].posteriorIfAbsent, 2);
  EXPECT_GT(questions[0].information, 0.01) << "the answer tells the twins apart";
  for (std::size_t i = 1; i < questions.size(); ++i) {
    // The questions that cannot change the first place go by how far they split the first three.
    if (questions[i].SeparatesFirst()) {
      EXPECT_GE(questions[i - 1].change, questions[i].change) << i;
    }
    EXPECT_LT(base.patient[questions[i].symptom], 0) << "only unanswered symptoms are asked";
  }
  // Judged by the fixed belief instead (one answer in ten wrong): right unless the answer is wrong;
  // any other answer leaves the first place on one twin, right half the time.
  const std::vector<Question> fixed = RankQuestions(base.patient, base.data, base.pictures, [](int) { return true; },
                                                    kQuestionsListed, nullptr, QuestionBelief::kOneInTenWrong);
  ASSERT_FALSE(fixed.empty());
  EXPECT_EQ(fixed[0].symptom, kTellsApart);
  EXPECT_NEAR(fixed[0].change, 0.9, 0.02);
  EXPECT_LT(fixed[1].change, 0.6);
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

// A small knowledge base: 40 remedies with random pictures (absent as 0) on a random factor
// matrix, their coordinates projected from the pictures.
struct SmallKnowledge {
  explicit SmallKnowledge(std::uint32_t seed) {
    data.passageMatrix = std::make_unique<PassageMatrix>(RandomPassageMatrix(seed));
    data.remedyCoordinates = std::make_unique<RemedyCoordinateTable>();
    data.remedyCount = kSmallRemedies;
    SeededRandom random(seed + 1);
    for (int r = 1; r <= kSmallRemedies; ++r) {
      SymptomProfile picture = test::RandomProfile(random, random.Between(30, 80));
      for (auto& grade : picture.grades) grade = grade < 0 ? 0 : grade;
      SetRecord(*data.remedyCoordinates, r, ProjectProfile(*data.passageMatrix, picture));
      pictures.push_back(picture);
    }
  }
  std::vector<Question> Rank(const SymptomProfile& patient, int count) const {
    return RankQuestions(patient, data, pictures, [](int) { return true; }, count);
  }

  static constexpr int kSmallRemedies = 40;
  FactorData data;
  std::vector<SymptomProfile> pictures;
};

// What the list promises of its order: the questions that separate the first place, by worth,
// then the others, by how far they move the first three apart.
void ExpectListOrder(const std::vector<Question>& questions) {
  const auto others = std::partition_point(questions.begin(), questions.end(),
                                           [](const Question& q) { return q.SeparatesFirst(); });
  EXPECT_TRUE(std::none_of(others, questions.end(), [](const Question& q) { return q.SeparatesFirst(); }))
      << "a question that separates the first place comes before every one that does not";
  for (std::size_t i = 1; i < questions.size(); ++i) {
    const Question &a = questions[i - 1], &b = questions[i];
    if (a.SeparatesFirst() != b.SeparatesFirst()) continue;
    if (a.SeparatesFirst()) EXPECT_GE(a.change, b.change) << "symptom " << b.symptom;
    else EXPECT_GE(a.splitsLeaders, b.splitsLeaders) << "symptom " << b.symptom;
  }
}

// A thin consultation, three symptoms of remedy 1: many answers would put the remedy the belief
// favours first whichever way they go, and the worth alone would list such questions ahead of
// some that decide the first place.
TEST(RankQuestions, QuestionsThatSeparateTheFirstPlaceComeFirst) {
  for (const std::uint32_t seed : {5u, 21u, 37u}) {
    SCOPED_TRACE(seed);
    const SmallKnowledge base(seed);
    SymptomProfile patient;
    for (int s = 1, taken = 0; s <= kMaxSymptoms && taken < 3; ++s) {
      if (s != 14 && base.pictures[0][s] > 0) patient[s] = base.pictures[0][s], ++taken;
    }
    const std::vector<Question> all = base.Rank(patient, kMaxSymptoms);
    std::vector<Question> byWorth = all;
    std::stable_sort(byWorth.begin(), byWorth.end(), [](const Question& a, const Question& b) { return a.change > b.change; });
    byWorth.resize(kQuestionsListed);
    const auto separating = std::count_if(all.begin(), all.end(), [](const Question& q) { return q.SeparatesFirst(); });
    ASSERT_GE(separating, kQuestionsListed);
    ASSERT_FALSE(std::all_of(byWorth.begin(), byWorth.end(), [](const Question& q) { return q.SeparatesFirst(); }))
        << "by worth alone the list would hold a question that leaves the same remedy first";

    ExpectListOrder(all);
    const std::vector<Question> listed = base.Rank(patient, kQuestionsListed);
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(kQuestionsListed));
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_TRUE(listed[i].SeparatesFirst()) << i;
      EXPECT_EQ(listed[i].symptom, all[i].symptom) << "the best ten of the whole order";
    }
  }
}

// The patient is remedy 1's picture but for a few symptoms it lacks: no answer moves it from the
// first place, and the list holds the questions whose answers move the first three apart most,
// as the analysis itself scores them.
// The remedy the probability would put first after each answer is the first of the probability of
// the profile so answered, for a patient with a denial too, whose evidence is sharper than the
// tables' (and a patient without one, whom a denial makes so). One kind of patient only, so that
// an answer's evidence adds up exactly.
TEST(RankQuestions, ThePosteriorsFirstsAreThoseOfTheAnsweredProfile) {
  const SmallKnowledge base(9);
  PosteriorModel model = FittedPosteriorModel();
  model.kinds.clear();
  ASSERT_NE(model.walkedTemper, 1.0);
  const PosteriorTables tables(base.pictures, {}, model);
  SymptomProfile thin;
  int given = 0;
  for (int s = 1; s <= kMaxSymptoms && given < 3; ++s)
    if (s != 14 && base.pictures[0][s] > 0) thin[s] = base.pictures[0][s], ++given;
  SymptomProfile denied = thin;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (s != 14 && base.pictures[0][s] == 0) {
      denied[s] = 0;
      break;
    }
  const auto first = [&](SymptomProfile profile, int symptom, int grade) {
    profile[symptom] = static_cast<std::int8_t>(grade);
    return MostProbable(tables.Probabilities(profile), 1).front().remedy;
  };
  for (const SymptomProfile& patient : {thin, denied}) {
    const std::vector<Question> questions =
        RankQuestions(patient, base.data, base.pictures, [](int) { return true; }, kMaxSymptoms, &tables);
    ASSERT_FALSE(questions.empty());
    for (const Question& q : questions) {
      SCOPED_TRACE(q.symptom);
      EXPECT_EQ(q.posteriorIfPresent, first(patient, q.symptom, q.presentGrade));
      EXPECT_EQ(q.posteriorIfAbsent, first(patient, q.symptom, 0));
    }
  }
}

TEST(RankQuestions, WhenNoAnswerChangesTheFirstTheListSplitsTheFirstThree) {
  const SmallKnowledge base(5);
  SymptomProfile patient = base.pictures[0];
  patient[14] = kUnanswered;
  for (int s = 1, left = 0; s <= kMaxSymptoms && left < 30; ++s) {
    if (s != 14 && patient[s] == 0) patient[s] = kUnanswered, ++left;
  }
  const Ranking today = RankProfile(patient, base.data).ranking;
  ASSERT_EQ(today.ranked[0].remedy, 1);

  const std::vector<Question> all = base.Rank(patient, kMaxSymptoms);
  ASSERT_GE(all.size(), static_cast<std::size_t>(kQuestionsListed));
  for (const Question& q : all) {
    EXPECT_EQ(q.firstIfPresent, 1) << q.symptom;
    EXPECT_EQ(q.firstIfAbsent, 1) << q.symptom;
  }
  ExpectListOrder(all);
  EXPECT_GT(all.front().splitsLeaders, all.back().splitsLeaders);
  // The split against the full analysis of each answer (the updated projection may round a
  // coordinate the other way).
  const auto scoresOfThree = [&](int symptom, int grade) {
    SymptomProfile answered = patient;
    answered[symptom] = static_cast<std::int8_t>(grade);
    const std::vector<double> scores =
        ComputeLikenessScores(RankProfile(answered, base.data).patient, *base.data.remedyCoordinates, base.data.remedyCount);
    std::array<double, 3> three{};
    for (std::size_t i = 0; i < three.size(); ++i) three[i] = scores[static_cast<std::size_t>(today.ranked[i].remedy - 1)];
    return three;
  };
  for (std::size_t i = 0; i < kQuestionsListed; ++i) {
    const std::array<double, 3> present = scoresOfThree(all[i].symptom, all[i].presentGrade);
    const std::array<double, 3> absent = scoresOfThree(all[i].symptom, 0);
    double split = 0;
    for (const auto& [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}}) split += std::abs((present[a] - present[b]) - (absent[a] - absent[b]));
    EXPECT_NEAR(all[i].splitsLeaders, split, 0.002) << "symptom " << all[i].symptom;
  }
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

namespace vermol {
namespace {

// While one question can change the first remedy, a question that cannot is not listed; when none
// can, the ranked questions are listed as they come.
TEST(ListedQuestions, DropTheQuestionsThatLeaveTheFirstPlaceWhileOthersMoveIt) {
  const auto question = [](int symptom, int ifPresent, int ifAbsent) {
    Question q;
    q.symptom = symptom;
    q.firstIfPresent = ifPresent;
    q.firstIfAbsent = ifAbsent;
    return q;
  };
  const auto symptoms = [](const std::vector<Question>& questions) {
    std::vector<int> numbers;
    for (const Question& q : questions) numbers.push_back(q.symptom);
    return numbers;
  };
  const struct {
    const char* what;
    std::vector<Question> ranked;
    std::vector<int> listed;
  } cases[] = {
      {"some separate", {question(5, 1, 2), question(6, 3, 1), question(7, 1, 1), question(8, 2, 2)}, {5, 6}},
      {"none separates", {question(7, 1, 1), question(8, 2, 2)}, {7, 8}},
      {"nothing to ask", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(symptoms(ListedQuestions(c.ranked)), c.listed) << c.what;
}

}  // namespace
}  // namespace vermol
