#pragma once
// Steps through a run of numbers that wraps around at both ends (the items of a menu page, the
// symptoms of a symptom page).
namespace vermol {

inline int NextWrapping(int value, int first, int last) { return value >= last || value < first ? first : value + 1; }
inline int PreviousWrapping(int value, int first, int last) { return value <= first || value > last ? last : value - 1; }

}  // namespace vermol
