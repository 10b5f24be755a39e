#include "analysis/consistency_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace vermol {
namespace {

using Grades = std::map<int, int>;  // symptom -> grade; every other symptom unanswered

SymptomProfile Make(const Grades& grades) {
  SymptomProfile profile;
  for (const auto& [symptom, grade] : grades) profile[symptom] = static_cast<std::int8_t>(grade);
  return profile;
}

struct RuleCase {
  const char* what;
  Grades before;
  Grades after;  // the whole expected profile
};

TEST(ApplyConsistencyRules, CompletesWhatTheAnswersDecide) {
  const RuleCase cases[] = {
      {"exclusive: the unanswered member becomes 0", {{2, 3}}, {{1, 0}, {2, 3}}},
      {"exclusive: works from the first member too", {{1, 4}}, {{1, 4}, {2, 0}}},
      {"exclusive: a member graded 0 excludes nothing", {{2, 0}}, {{2, 0}}},
      {"exclusive: both unanswered stay so", {}, {}},
      {"exclusive: both graded stay so", {{1, 2}, {2, 5}}, {{1, 2}, {2, 5}}},
      {"exclusive triple 246-248", {{246, 2}}, {{246, 2}, {247, 0}, {248, 0}}},
      {"implication raises an unanswered symptom", {{68, 2}}, {{67, 2}, {68, 2}}},
      {"implication keeps a higher grade", {{68, 2}, {67, 5}}, {{67, 5}, {68, 2}}},
      {"implication raises a lower grade", {{68, 2}, {67, 1}}, {{67, 2}, {68, 2}}},
      {"symptom 67 takes the highest of 68-74", {{68, 1}, {69, 4}, {70, 2}}, {{67, 4}, {68, 1}, {69, 4}, {70, 2}}},
      {"chain 141 -> 140 -> 139", {{141, 3}}, {{139, 3}, {140, 3}, {141, 3}}},
      {"implications work one way only", {{139, 3}}, {{139, 3}}},
      {"221 implies 86 and 93", {{221, 2}}, {{86, 2}, {93, 2}, {221, 2}}},
      {"222 implies 88", {{222, 2}}, {{88, 2}, {222, 2}}},
      {"155 implies 152 and 148", {{155, 7}, {148, 8}}, {{148, 8}, {152, 7}, {155, 7}}},
      {"180 implies 266", {{180, 1}}, {{180, 1}, {266, 1}}},
      {"implication of grade 0 does nothing", {{68, 0}}, {{68, 0}}},
      // Rule 48 sets 247 to 0 before rule 50 looks at it; rule 40-42 share 233.
      {"pairs sharing a member", {{230, 1}, {231, 0}}, {{230, 1}, {231, 0}, {233, 0}}},
  };
  for (const RuleCase& c : cases) {
    SymptomProfile profile = Make(c.before);
    ApplyConsistencyRules(profile);
    EXPECT_EQ(profile, Make(c.after)) << c.what;
  }
}

TEST(ApplyConsistencyRules, OnlyTheExactUnansweredMarkIsFilledIn) {
  SymptomProfile profile = Make({{2, 3}});
  profile[1] = static_cast<std::int8_t>(200);  // negative, yet not the mark
  ApplyExclusivePair(profile, 1, 2);
  EXPECT_EQ(profile[1], static_cast<std::int8_t>(200));
  ApplyImplication(profile, 2, 1);  // but below every grade for an implication
  EXPECT_EQ(profile[1], 3);
}

TEST(ApplyConsistencyRules, TheTableHoldsItsTwoKinds) {
  int pairs = 0, implications = 0;
  for (const ConsistencyRule& rule : kConsistencyRules) {
    (rule.kind == RuleKind::kExclusivePair ? pairs : implications) += 1;
    EXPECT_GE(rule.a, 1);
    EXPECT_LE(rule.b, kMaxSymptoms);
  }
  EXPECT_EQ(pairs, 36);
  EXPECT_EQ(implications, 20);
}

}  // namespace
}  // namespace vermol
