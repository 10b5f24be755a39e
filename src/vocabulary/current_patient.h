#pragma once
// The patient of the consultation as the pending record stores it: name, grades and the symptom
// the walk resumes at.
#include <cstdint>
#include <functional>

#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

struct CurrentPatient {
  PatientName name;
  SymptomProfile profile;
  std::uint16_t position = 0;
};

// The current patient as a save takes it from whoever edits it. `read` is called only when the
// save goes ahead, since reading brings the patient up to date (and may set `changed`); the
// pending record takes the patient only when `changed`, which packing clears. `name` is read
// again after the naming dialog, which may change it.
struct CurrentPatientSource {
  std::function<CurrentPatient()> read;
  bool& changed;
  const PatientName& name;
};

}  // namespace vermol
