#pragma once
// A patient's grades, as every part of the program passes them: the questionnaire edits them, the
// record files store them, the analysis ranks them.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vermol {

inline constexpr int kMaxSymptoms = 278;
inline constexpr std::int8_t kUnanswered = -1;  // the byte 255

// 278 signed grades addressed by symptom number 1..278: -1 unanswered, 0 absent, 1..9 present.
struct SymptomProfile {
  std::array<std::int8_t, kMaxSymptoms> grades;

  SymptomProfile() { grades.fill(kUnanswered); }
  std::int8_t& operator[](int symptom) { return grades[static_cast<std::size_t>(symptom - 1)]; }
  std::int8_t operator[](int symptom) const { return grades[static_cast<std::size_t>(symptom - 1)]; }
  bool operator==(const SymptomProfile&) const = default;
};

}  // namespace vermol
