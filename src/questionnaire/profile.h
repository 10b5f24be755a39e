#pragma once
// The symptom profile of the current patient and its editing form. One ProfileState lives for the
// run, owned by the application; the views, reports and record files reach it through their owner.
#include <array>
#include <cstdint>
#include <string_view>

namespace vermol {

inline constexpr int kMaxSymptoms = 278;
inline constexpr std::int8_t kUnanswered = -1;  // the byte 255
inline constexpr int kNameLength = 20;

// 278 signed grades addressed by symptom number 1..278: -1 unanswered, 0 absent, 1..9 present.
struct SymptomProfile {
  std::array<std::int8_t, kMaxSymptoms> grades;

  SymptomProfile() { grades.fill(kUnanswered); }
  std::int8_t& operator[](int symptom) { return grades[static_cast<std::size_t>(symptom - 1)]; }
  std::int8_t operator[](int symptom) const { return grades[static_cast<std::size_t>(symptom - 1)]; }
  bool operator==(const SymptomProfile&) const = default;
};

// 20 characters, dot-filled after the name; a first byte of 64 ('@') marks "no pending patient".
using PatientName = std::array<char, kNameLength>;

PatientName EmptyName();                       // 20 dots
PatientName MakeName(std::string_view text);   // text cut to 20, dot-filled
int EffectiveNameLength(const PatientName& name);  // last character that is neither blank nor '.'

struct ProfileState {
  SymptomProfile current;
  std::array<char, kMaxSymptoms> text{};  // ProfileText: '-' or the grade digit, position i-1
  bool changed = false;                    // ProfileChanged
  PatientName name = EmptyName();          // PatientName
  std::uint16_t symptomCount = 0;          // SymptomCount, set by the questionnaire loader
  std::uint16_t currentSymptom = 0;        // CurrentSymptom: 0 when no symptom page is open

  char& TextAt(int symptom) { return text[static_cast<std::size_t>(symptom - 1)]; }
  char TextAt(int symptom) const { return text[static_cast<std::size_t>(symptom - 1)]; }
};

void InitProfile(ProfileState& state);
void ProfileToText(ProfileState& state);
void TextToProfile(ProfileState& state);
// The resume position: CurrentSymptom, else the last answered symptom (at least 1; 0 without symptoms).
std::uint16_t ResumePosition(const ProfileState& state);

struct CurrentPatient {
  PatientName name;
  SymptomProfile profile;
  std::uint16_t position = 0;
};
// Brings the profile up to date from ProfileText and returns the patient as the dossier file stores it.
CurrentPatient GetCurrentPatient(ProfileState& state);

}  // namespace vermol
