#include "questionnaire/symptom_jump.h"

#include <gtest/gtest.h>

#include "quest_test_support.h"

namespace vermol::testing {
namespace {

// On the minimal questionnaire sub-item 5 + k (under top-level item 1 + k) opens page 7 + k, which
// holds symptoms 2k + 1 and 2k + 2.
struct JumpCase {
  const char* name;
  WalkState walk;
  int symptom;
  SymptomJump answer;
  WalkState after;
  std::uint16_t currentSymptom;
};

WalkState On(std::uint8_t page, std::uint8_t topItem, std::uint8_t subItem) {
  WalkState walk;
  walk.currentPage = page;
  walk.currentTopItem = topItem;
  walk.currentSubItem = subItem;
  return walk;
}

WalkState Pending(WalkState walk, std::uint8_t topItem, std::uint8_t subItem, std::int16_t symptom) {
  walk.pendingTopItem = topItem;
  walk.pendingSubItem = subItem;
  walk.pendingSymptom = symptom;
  return walk;
}

bool operator==(const WalkState& a, const WalkState& b) {
  return a.currentPage == b.currentPage && a.currentTopItem == b.currentTopItem &&
         a.currentSubItem == b.currentSubItem && a.pendingTopItem == b.pendingTopItem &&
         a.pendingSubItem == b.pendingSubItem && a.pendingSymptom == b.pendingSymptom;
}

class SymptomJumpTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(SymptomJumpTest, LeavesTheWalkWhereTheSymptomIsReached) {
  Loaded l;
  const std::string quest = Join(MinimalQuest());
  const std::string index;
  Load(l, &quest, &index);
  ASSERT_EQ(l.result, LoadResult::kLoaded);
  const JumpCase& c = GetParam();
  WalkState walk = c.walk;
  EXPECT_EQ(GoToSymptom(walk, l.profile, l.quest, c.symptom), c.answer);
  EXPECT_TRUE(walk == c.after);
  EXPECT_EQ(l.profile.currentSymptom, c.currentSymptom);
  // Asked again once the windows over the walk have closed, the answer is the same.
  EXPECT_EQ(GoToSymptomResult(walk), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SymptomJumpTest,
    ::testing::Values(
        JumpCase{"OnTheOpenPage", On(7, 1, 5), 2, SymptomJump::kPageStays, On(7, 1, 5), 2},
        JumpCase{"UnderAnotherTopItem", On(7, 1, 5), 3, SymptomJump::kWalkUnwinds, Pending(On(7, 1, 5), 2, 6, 3), 0},
        JumpCase{"UnderTheOpenTopItem", On(3, 2, 6), 4, SymptomJump::kWalkUnwinds, Pending(On(3, 2, 6), 0, 6, 4), 0},
        JumpCase{"FromTheMainMenu", On(2, 1, 0), 8, SymptomJump::kWalkUnwinds, Pending(On(2, 1, 0), 4, 8, 8), 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vermol::testing
