/*
 * Builds the left part of the header line in one of two forms, chosen by help context.
 */
#include "reports/header_text.h"

#include "records/version.h"

namespace vermol {

namespace {
// Cuts but does not pad: 26 characters of label and a 20-character name make 46, so the last two
// are lost.
std::string FittedHeader(std::string text) {
  if (text.size() > kHeaderTextWidth) text.resize(kHeaderTextWidth);
  return text;
}
}  // namespace

std::string PatientHeaderText(const PatientName& patientName) {
  return FittedHeader("S.E.Vermol.   Perfil de : " + std::string(patientName.begin(), patientName.end()));
}

std::string HeaderText(std::uint16_t helpContext, const PatientName& patientName) {
  if (helpContext > 2000) return PatientHeaderText(patientName);
  return FittedHeader("Systema experto \"Vermol\" " + std::string(kVersionText));
}

}  // namespace vermol
