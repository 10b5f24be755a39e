#pragma once
// The patient of the consultation as the pending record stores it: name, grades and the symptom
// the walk resumes at.
#include <cstdint>

#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

struct CurrentPatient {
  PatientName name;
  SymptomProfile profile;
  std::uint16_t position = 0;
};

}  // namespace vermol
