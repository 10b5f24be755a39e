#include "analysis/consistency_rules.h"

namespace vermol {

namespace {
constexpr RuleKind X = RuleKind::kExclusivePair;
constexpr RuleKind I = RuleKind::kImplication;
}  // namespace

const std::array<ConsistencyRule, kConsistencyRuleCount> kConsistencyRules = {{
    {X, 1, 2},     {X, 3, 4},     {X, 5, 6},     {X, 10, 11},   {X, 15, 16},   {X, 40, 41},
    {X, 47, 49},   {X, 48, 50},   {X, 53, 66},   {X, 54, 55},   {X, 56, 57},   {X, 62, 64},
    {X, 63, 65},   {I, 68, 67},   {I, 69, 67},   {I, 70, 67},   {I, 71, 67},   {I, 72, 67},
    {I, 73, 67},   {I, 74, 67},   {X, 98, 99},   {X, 142, 143}, {X, 144, 145}, {I, 141, 140},
    {I, 140, 139}, {I, 150, 149}, {I, 153, 152}, {I, 154, 152}, {I, 155, 152}, {I, 155, 148},
    {X, 158, 159}, {X, 167, 168}, {X, 170, 171}, {X, 172, 173}, {I, 180, 266}, {X, 183, 184},
    {X, 192, 193}, {I, 188, 187}, {X, 208, 209}, {X, 230, 233}, {X, 231, 233}, {X, 232, 233},
    {I, 221, 86},  {I, 221, 93},  {I, 222, 88},  {X, 242, 243}, {I, 234, 240}, {X, 246, 247},
    {X, 246, 248}, {X, 247, 248}, {X, 249, 251}, {X, 250, 252}, {X, 253, 254}, {X, 255, 256},
    {X, 262, 263}, {X, 264, 265},
}};

void ApplyExclusivePair(SymptomProfile& profile, int a, int b) {
  // Only the exact unanswered mark is filled in; another negative byte stays as it is.
  if (profile[a] == kUnanswered && profile[b] > 0) profile[a] = 0;
  if (profile[b] == kUnanswered && profile[a] > 0) profile[b] = 0;
}

void ApplyImplication(SymptomProfile& profile, int a, int b) {
  if (profile[a] > 0 && profile[b] < profile[a]) profile[b] = profile[a];
}

void ApplyConsistencyRules(SymptomProfile& profile) {
  for (const ConsistencyRule& rule : kConsistencyRules) {
    if (rule.kind == RuleKind::kExclusivePair) {
      ApplyExclusivePair(profile, rule.a, rule.b);
    } else {
      ApplyImplication(profile, rule.a, rule.b);
    }
  }
}

}  // namespace vermol
