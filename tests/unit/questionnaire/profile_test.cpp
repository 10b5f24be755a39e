#include "questionnaire/profile.h"

#include <gtest/gtest.h>

#include <string>

namespace vermol {
namespace {

TEST(Profile, FreshStateIsAllUnanswered) {
  ProfileState state;
  InitProfile(state);
  EXPECT_EQ(std::string(state.text.begin(), state.text.end()), std::string(278, '-'));
  EXPECT_FALSE(state.changed);
}

TEST(Profile, TypedGradeSetsChangedUntilTextIsRebuilt) {
  ProfileState state;
  InitProfile(state);
  state.TextAt(12) = '7';
  TextToProfile(state);
  EXPECT_EQ(state.current[12], 7);
  EXPECT_TRUE(state.changed);
  TextToProfile(state);  // no further edit: the flag stays raised
  EXPECT_TRUE(state.changed);
  ProfileToText(state);
  EXPECT_FALSE(state.changed);
}

struct ResumeCase {
  std::uint16_t currentSymptom;
  std::uint16_t symptomCount;
  std::vector<int> answered;  // graded 0: still answered
  std::uint16_t expected;
};

class ResumePositionTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumePositionTest, FollowsOpenPageThenLastAnswered) {
  const ResumeCase& c = GetParam();
  ProfileState state;
  InitProfile(state);
  state.symptomCount = c.symptomCount;
  state.currentSymptom = c.currentSymptom;
  for (int s : c.answered) state.current[s] = 0;
  EXPECT_EQ(ResumePosition(state), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumePositionTest,
                         ::testing::Values(ResumeCase{0, 278, {5, 40}, 40},
                                           ResumeCase{0, 278, {}, 1},
                                           ResumeCase{0, 278, {1}, 1},
                                           ResumeCase{12, 278, {5, 40}, 12},
                                           ResumeCase{0, 0, {}, 0}));

TEST(PatientNameTest, EffectiveLengthIgnoresTrailingBlanksAndDots) {
  EXPECT_EQ(EffectiveNameLength(EmptyName()), 0);
  EXPECT_EQ(EffectiveNameLength(MakeName("AB CD   ")), 5);
  EXPECT_EQ(EffectiveNameLength(MakeName("ABCDEFGHIJKLMNOPQRSTUV")), 20);
}

}  // namespace
}  // namespace vermol
