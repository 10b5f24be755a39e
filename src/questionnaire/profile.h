#pragma once
// The current patient's profile in its editing form (the profile, the name and the patient are the
// vocabulary's). One ProfileState lives for the run, owned by the application; the views, reports and record files reach it through their owner.
#include <array>
#include <cstdint>

#include "vocabulary/current_patient.h"
#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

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

// Brings the profile up to date from ProfileText and returns the patient as the dossier file stores it.
CurrentPatient GetCurrentPatient(ProfileState& state);
// The editor's state as the dossier file saves it; it refers to `state`, which must outlive it.
CurrentPatientSource PatientSourceOf(ProfileState& state);

}  // namespace vermol
