/*
 * Words the header's left part from the help context: program title and version up to 2000, the
 * patient's name above.
 */
#include "shell/header_text.h"

#include "shell/version.h"

namespace vermol {

std::string HeaderText(std::uint16_t helpContext, const PatientName& patientName) {
  std::string text;
  if (helpContext <= 2000) {
    text = "Systema experto \"Vermol\" " + std::string(kVersionText);
  } else {
    text = "S.E.Vermol.   Perfil de : " + std::string(patientName.begin(), patientName.end());
  }
  // Without the test, resize would pad a shorter text with null characters.
  if (text.size() > kHeaderTextWidth) text.resize(kHeaderTextWidth);
  return text;
}

}  // namespace vermol
