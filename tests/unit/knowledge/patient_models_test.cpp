#include "knowledge/patient_models.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

// "symptom:grade" of every answered symptom, in symptom order.
std::string Answers(const SymptomProfile& patient) {
  std::string text;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (patient[s] >= 0) text += (text.empty() ? "" : " ") + std::to_string(s) + ":" + std::to_string(patient[s]);
  return text;
}

struct RecordedDraw {
  PatientModel model;
  std::uint32_t seed;
  const char* answers;
};

// Drawn by the models before their knobs were gathered in PatientShape: the default shape must
// give these patients draw for draw, or every figure measured before changes without notice.
const RecordedDraw kRecordedDraws[] = {
    {PatientModel::kPresentOnly, 1, "2:8 5:4 6:3 30:6 40:1"},
    {PatientModel::kPresentOnly, 2, "1:8 4:3 6:1 30:5 31:7"},
    {PatientModel::kPresentOnly, 3, "3:6 5:2 21:5 30:3 36:2"},
    {PatientModel::kWholeSections, 1,
     "1:9 2:8 3:0 4:5 5:3 6:0 7:0 8:0 9:0 10:0 31:3 32:0 33:0 34:0 35:0 36:0 37:0 38:0 39:0 40:0 41:0 42:0 43:0 44:0 "
     "45:0 46:0 47:0 48:0 49:0 50:0"},
    {PatientModel::kWholeSections, 2,
     "1:9 2:7 3:4 4:4 5:0 6:0 7:0 8:0 9:0 10:0 21:0 22:0 23:0 24:0 25:0 26:0 27:0 28:0 29:0 30:2 31:0 32:0 33:0 34:0 "
     "35:0 36:0 37:0 38:0 39:0 40:0"},
    {PatientModel::kWholeSections, 3,
     "1:9 2:7 3:5 4:3 5:4 6:2 7:0 8:0 9:0 10:0 11:0 12:0 13:0 15:0 16:0 17:0 18:0 19:0 20:0 41:0 42:0 43:0 44:0 45:0 "
     "46:0 47:0 48:0 49:0 50:0"},
    {PatientModel::kKeynotesInNoise, 1, "1:9 2:9 3:6 6:9 30:6 31:7 32:4 34:1 40:1"},
    {PatientModel::kKeynotesInNoise, 2, "1:9 2:8 3:7 5:2 30:7 31:2 36:3 39:3 40:5"},
    {PatientModel::kKeynotesInNoise, 3, "1:7 4:4 21:7 30:2 32:3 33:3 34:5 36:1 40:7"},
};

TEST(PatientShape, TheDefaultShapeDrawsThePatientsRecordedBeforeItExisted) {
  Fixture fixture;
  for (const RecordedDraw& recorded : kRecordedDraws) {
    std::mt19937 random(recorded.seed);
    EXPECT_EQ(Answers(SimulatedPatient(recorded.model, fixture.remedy, fixture.population, random)), recorded.answers)
        << ModelName(recorded.model) << ", seed " << recorded.seed;
    std::mt19937 again(recorded.seed);
    EXPECT_EQ(Answers(SimulatedPatient(recorded.model, fixture.remedy, fixture.population, again, PatientShape{})),
              recorded.answers);
  }
}

TEST(PatientShape, ItsKnobsReachTheModels) {
  Fixture fixture;
  PatientShape shape;
  shape.presentShare = 1;
  shape.gradeSpread = 0;
  shape.presentOnlyForeign = 0;
  shape.sectionOthers = {1, 1};
  shape.sectionForeign = {0, 1};
  shape.keynoteSpread = 0;
  shape.noiseForeign = 0;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    std::mt19937 present(seed), sections(seed), keynotes(seed);
    EXPECT_EQ(Answers(SimulatedPatient(PatientModel::kPresentOnly, fixture.remedy, fixture.population, present, shape)),
              "1:9 2:8 3:5 4:4 5:3 6:2 21:6 22:1")
        << "the whole picture, grades as they are, nothing foreign";
    const SymptomProfile walked =
        SimulatedPatient(PatientModel::kWholeSections, fixture.remedy, fixture.population, sections, shape);
    for (int s = 1; s <= 50; ++s)
      if (walked[s] >= 0) {
        EXPECT_EQ(walked[s], std::max<int>(fixture.remedy[s], 0)) << s;
      }
    const SymptomProfile noted =
        SimulatedPatient(PatientModel::kKeynotesInNoise, fixture.remedy, fixture.population, keynotes, shape);
    EXPECT_EQ(Answered(noted).size(), 3u);
    for (int s : Answered(noted)) EXPECT_EQ(noted[s], fixture.remedy[s]);
  }
}

TEST(LargestPictures, CountsTheSymptomsGradedOneToNineAndBreaksTiesByRemedyNumber) {
  // Sizes by remedy: 1: 3, 2: 5, 3: 5, 4: none (only denials), 5: 3 (its 0 and its unanswered
  // symptoms do not count), 6: 5, 7: 4.
  const std::vector<int> sizes = {3, 5, 5, 0, 3, 5, 4};
  std::vector<SymptomProfile> remedies(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    for (int s = 1; s <= sizes[i]; ++s) remedies[i][s + static_cast<int>(i)] = static_cast<std::int8_t>(1 + s % 9);
    remedies[i][100] = 0;
  }
  remedies[4][200] = -1;
  const struct {
    int count;
    std::vector<int> expected;
  } cases[] = {
      {3, {2, 3, 6}},
      {4, {2, 3, 6, 7}},
      {6, {2, 3, 6, 7, 1, 5}},
      {20, {2, 3, 6, 7, 1, 5, 4}},
      {0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(LargestPictures(remedies, c.count), c.expected) << c.count;
}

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

TEST(KeynotesMissing, LeavesOutTheStrongestAndGradesHalfTheRestAmongCommonSymptoms) {
  // The fixture's picture, strongest first: 1 (9), 2 (8), 21 (6), then 3, 4, 5, 6, 22.
  Fixture fixture;
  std::set<int> foreignCounts;
  int common = 0, thirdAnswered = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const SymptomProfile patient =
        SimulatedPatient(PatientModel::kKeynotesMissing, fixture.remedy, fixture.population, random);
    EXPECT_LT(patient[1], 0) << "seed " << seed;
    EXPECT_LT(patient[2], 0) << "seed " << seed;
    thirdAnswered += patient[21] > 0;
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
    EXPECT_EQ(kept, 3) << "half of the six or five others, rounded up; seed " << seed;
    foreignCounts.insert(foreign);
  }
  EXPECT_GT(thirdAnswered, 0) << "the third strongest is left out only some of the time";
  EXPECT_EQ(foreignCounts, (std::set<int>{2, 3}));
  EXPECT_GT(common, 30) << "symptom 30 is drawn by how many remedies have it";
}

TEST(KeynotesMissing, LeavesOutTwoOrThreeAtRandomAndBreaksEqualGradesAtRandom) {
  // Four symptoms share the top grade, three are weak. Two left out leave five, of which three are
  // graded; three left out leave four, of which two are: the count graded tells which happened.
  SymptomProfile remedy;
  for (int s = 1; s <= 4; ++s) remedy[s] = 7;
  for (int s = 5; s <= 7; ++s) remedy[s] = 2;
  const SymptomPopulation population = DescribeSymptoms({remedy}, Pages());
  std::array<int, 5> topLeftOut{};
  std::set<int> leftOutCounts;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    std::mt19937 random(seed);
    const SymptomProfile patient = SimulatedPatient(PatientModel::kKeynotesMissing, remedy, population, random);
    int kept = 0, topKept = 0;
    for (int s = 1; s <= 7; ++s) kept += patient[s] > 0;
    for (int s = 1; s <= 4; ++s) topKept += patient[s] > 0;
    ASSERT_TRUE(kept == 2 || kept == 3) << "seed " << seed;
    const int leftOut = kept == 3 ? 2 : 3;
    leftOutCounts.insert(leftOut);
    EXPECT_LE(topKept, 4 - leftOut) << "only the strongest are left out; seed " << seed;
    for (int s = 1; s <= 4; ++s) topLeftOut[static_cast<std::size_t>(s)] += patient[s] < 0;
  }
  EXPECT_EQ(leftOutCounts, (std::set<int>{2, 3}));
  for (int s = 1; s <= 4; ++s) {
    EXPECT_GT(topLeftOut[static_cast<std::size_t>(s)], 20) << "symptom " << s << " is sometimes left out";
    EXPECT_LT(topLeftOut[static_cast<std::size_t>(s)], 80) << "symptom " << s << " is sometimes answered";
  }
}

TEST(KeynotesMissing, ASmallPictureKeepsOneOfItsSymptoms) {
  for (int size = 1; size <= 4; ++size) {
    SymptomProfile remedy;
    for (int s = 1; s <= size; ++s) remedy[s] = static_cast<std::int8_t>(10 - s);
    const SymptomPopulation population = DescribeSymptoms({remedy}, Pages());
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      std::mt19937 random(seed);
      const SymptomProfile patient = SimulatedPatient(PatientModel::kKeynotesMissing, remedy, population, random);
      int kept = 0;
      for (int s = 1; s <= size; ++s) kept += patient[s] > 0;
      EXPECT_EQ(kept, 1) << size << " symptoms, seed " << seed;
      EXPECT_EQ(patient[1] > 0, size == 1) << "the strongest is left out whenever another is kept";
    }
  }
}

TEST(CaseLike, GradesTheKeynotesAfterTheStrongestAndWalksTheirPagesSomeOfTheTime) {
  // The fixture's picture, strongest first: 1 (9), 2 (8), 21 (6), 3 (5), 4 (4), 5 (3), 6 (2), 22 (1).
  Fixture fixture;
  const std::vector<int> strongest = {1, 2, 21, 3, 4, 5, 6, 22};
  std::set<int> gradedCounts;
  int walked = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const SymptomProfile patient = CaseLikePatient(fixture.remedy, fixture.population, random);
    EXPECT_LT(patient[1], 0) << "the two strongest go unreported; seed " << seed;
    EXPECT_LT(patient[2], 0) << "seed " << seed;
    EXPECT_LT(patient[14], 0);
    // The reported keynotes are the strongest after the two or three left out, without a gap.
    std::vector<std::size_t> reported;
    for (std::size_t k = 0; k < strongest.size(); ++k) {
      const int s = strongest[k];
      if (patient[s] > 0) {
        reported.push_back(k);
        EXPECT_LE(std::abs(patient[s] - fixture.remedy[s]), 1) << s;
      }
      if (k < 6) {
        EXPECT_NE(patient[s], 0) << "a keynote is never denied; seed " << seed;
      }
    }
    ASSERT_GE(reported.size(), 3u) << "six keynotes at least, three at most left out; seed " << seed;
    EXPECT_TRUE(reported.front() == 2 || reported.front() == 3) << "seed " << seed;
    EXPECT_EQ(reported.back() - reported.front() + 1, reported.size()) << "seed " << seed;
    gradedCounts.insert(static_cast<int>(reported.size()));
    int zeros = 0;
    for (int s : Answered(patient)) {
      if (patient[s] > 0) {
        EXPECT_GT(fixture.remedy[s], 0) << "no foreign complaint; seed " << seed;
      }
      zeros += patient[s] == 0;
    }
    // Beyond one denial, the zeros are the rest of the pages a reported keynote is on, even
    // weaker symptoms of the picture that the case does not list.
    if (zeros > 1) {
      ++walked;
      std::set<int> pages;
      for (std::size_t k : reported) pages.insert(fixture.population.page[static_cast<std::size_t>(strongest[k])]);
      int offPage = 0;
      for (int s : Answered(patient)) offPage += patient[s] == 0 && !pages.count(fixture.population.page[static_cast<std::size_t>(s)]);
      EXPECT_LE(offPage, 1) << "seed " << seed;
    }
  }
  EXPECT_GT(gradedCounts.size(), 2u) << "the case's size varies";
  EXPECT_GT(walked, 10) << "the pages are walked some of the time";
  EXPECT_LT(walked, 50) << "and left alone some of the time";
}

}  // namespace
}  // namespace vermol::knowledge
