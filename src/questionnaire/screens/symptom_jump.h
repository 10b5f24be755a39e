#pragma once
// Takes the walk to a chosen symptom, as the alphabetical index and the question list do.
#include <cstdint>

namespace vermol {

// On the open symptom page the symptom becomes the current one: result 10, the page stays. Elsewhere
// the pending targets lead there while the walk unwinds: result 11.
std::uint16_t GoToSymptom(int symptom);
// The same result again, once the windows over the walk have closed.
std::uint16_t GoToSymptomResult();

}  // namespace vermol
