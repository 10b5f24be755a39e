/*
 * Keeps the grades in two forms, numbers in current and one character per symptom in text, and
 * converts between them. GetCurrentPatient goes through TextToProfile first, so what stands in the
 * text replaces the numbers.
 */
#include "questionnaire/profile.h"

namespace vermol {

void InitProfile(ProfileState& state) {
  state.current.grades.fill(kUnanswered);
  state.currentSymptom = 0;
  ProfileToText(state);
}

void ProfileToText(ProfileState& state) {
  for (int i = 1; i <= kMaxSymptoms; ++i) {
    const std::int8_t grade = state.current[i];
    state.TextAt(i) = grade == kUnanswered ? '-' : static_cast<char>('0' + grade);
  }
  state.changed = false;
}

void TextToProfile(ProfileState& state) {
  for (int i = 1; i <= kMaxSymptoms; ++i) {
    const char c = state.TextAt(i);
    const auto grade = c == '-' ? kUnanswered : static_cast<std::int8_t>(c - '0');
    // Raised here but not lowered, so an earlier change survives a call that finds none.
    if (grade != state.current[i]) state.changed = true;
    state.current[i] = grade;
  }
}

std::uint16_t ResumePosition(const ProfileState& state) {
  if (state.currentSymptom != 0) return state.currentSymptom;
  // With 5 symptoms and only the second answered, p runs 5, 4, 3 and stops at 2.
  int p = state.symptomCount;
  while (p > 1 && state.current[p] == kUnanswered) --p;
  return static_cast<std::uint16_t>(p);
}

CurrentPatient GetCurrentPatient(ProfileState& state) {
  CurrentPatient patient;
  patient.name = state.name;
  // Must run before the lines below, which read the grades it updates.
  TextToProfile(state);
  patient.profile = state.current;
  patient.position = ResumePosition(state);
  return patient;
}

CurrentPatientSource PatientSourceOf(ProfileState& state) {
  return {[&state] { return GetCurrentPatient(state); }, state.changed, state.name};
}

}  // namespace vermol
