#pragma once
// Two visits of one patient side by side: which symptoms appeared, went, rose or fell in grade,
// grouped by the questionnaire's parts with the mind and the generals first (the direction of cure
// is read from them outwards), and how the analysis's ten moved between the two.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "history/visit_store.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {

enum class SymptomChange : std::uint8_t {
  kAppeared,     // unanswered or 0 then, graded above 0 now
  kDisappeared,  // graded above 0 then, 0 now
  kRose,         // graded above 0 both times, higher now
  kFell,         // graded above 0 both times, lower now
  kNotAsked,     // graded above 0 then, unanswered now: gone from the profile, not denied
};

struct SymptomDelta {
  int symptom = 0;
  std::int8_t before = kUnanswered;
  std::int8_t after = kUnanswered;
  SymptomChange change = SymptomChange::kAppeared;
};

// The changes of one part of the questionnaire (a top-level item of the main menu; 0 for a symptom
// no menu leads to), in the order of SymptomChange, then of the questionnaire.
struct PartChanges {
  int part = 0;
  std::vector<SymptomDelta> changes;
};

// A remedy of either ranking: its place then and now (1 to 10, 0 when not among the ten).
struct RankingMove {
  std::int16_t remedy = 0;
  PatientName name{};
  int before = 0;
  int after = 0;
  double uncertaintyBefore = 0;
  double uncertaintyAfter = 0;
  bool Entered() const { return before == 0; }
  bool Left() const { return after == 0; }
};

struct VisitComparison {
  std::vector<PartChanges> parts;    // only the parts with changes, mind and generals first
  std::vector<RankingMove> ranking;  // the ten of now by place, then those that left, by their place then
  int unchanged = 0;                 // symptoms graded above 0 both times with the same grade
};

// The parts in the order the comparison reads them: the mind (part 2), the generals (part 1), then
// the local parts as the questionnaire orders them.
inline constexpr std::array<int, kTopLevelItems> kDirectionOfCureParts{2, 1, 3, 4};

// The part of symptom s: the top-level item whose sub-menu leads to its page; 0 when none does.
int PartOfSymptom(const Questionnaire& quest, int symptom);

// `earlier` is read as then, `later` as now (the caller puts them in the order it means).
VisitComparison CompareVisits(const Visit& earlier, const Visit& later, const Questionnaire& quest);

}  // namespace vermol
