#pragma once
// A remedy's short name, as the repertories abbreviate it (Nux-v., Ign., Calc.), for the column heads
// of the repertorisation grid. The bundled remedies take theirs from the table the build checks;
// a remedy of another materia medica gets one made from its name.
#include <string>

#include "vocabulary/patient_name.h"


namespace vermol {

inline constexpr std::size_t kAbbreviationWidth = 9;

std::string RemedyAbbreviation(const PatientName& name);
// What a name outside the table gets: the first word's first four letters, then '-' and the
// second word's first letter ("FOO BARIUM" -> "Foo-b."), at most 9 characters.
std::string MadeAbbreviation(const std::string& trimmedName);

}  // namespace vermol
