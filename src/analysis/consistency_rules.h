#pragma once
// Symptoms that exclude or imply each other: before an analysis, a copy of the patient's profile is
// completed where the answers given decide what was left unanswered.
#include <array>

#include "vocabulary/symptom_profile.h"


namespace vermol {

enum class RuleKind { kExclusivePair, kImplication };

struct ConsistencyRule {
  RuleKind kind;
  int a;  // symptom numbers; for an implication a implies b
  int b;
};

inline constexpr int kConsistencyRuleCount = 56;
extern const std::array<ConsistencyRule, kConsistencyRuleCount> kConsistencyRules;

// One of a and b graded above 0 and the other unanswered: the unanswered one becomes 0.
void ApplyExclusivePair(SymptomProfile& profile, int a, int b);
// a graded above 0: b gets at least a's grade.
void ApplyImplication(SymptomProfile& profile, int a, int b);
// Every rule once, in table order; a later change never reruns an earlier rule.
void ApplyConsistencyRules(SymptomProfile& profile);

}  // namespace vermol
