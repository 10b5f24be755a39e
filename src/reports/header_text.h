#pragma once
// The text at the left of the header line: the title with the version on the start screens, the
// current patient's name inside the consultation (help contexts above 2000).
#include <cstdint>
#include <string>

#include "vocabulary/patient_name.h"


namespace vermol {

inline constexpr int kHeaderTextWidth = 44;  // where the clock begins on an 80-column screen

std::string HeaderText(std::uint16_t helpContext, const PatientName& patientName);
// The consultation's form, which the printed report repeats.
std::string PatientHeaderText(const PatientName& patientName);

}  // namespace vermol
