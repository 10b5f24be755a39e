/*
 * Makes, measures and compares names kept as 20 bytes with dots as filler.
 */
#include "vocabulary/patient_name.h"

#include <cstring>

namespace vermol {

PatientName EmptyName() {
  PatientName name;
  name.fill('.');
  return name;
}

PatientName MakeName(std::string_view text) {
  PatientName name = EmptyName();
  for (std::size_t i = 0; i < text.size() && i < name.size(); ++i) name[i] = text[i];
  return name;
}

int EffectiveNameLength(const PatientName& name) {
  // Only the tail is stripped: ANA and 17 dots gives 3, all dots gives 0.
  int length = kNameLength;
  while (length > 0 && (name[length - 1] == ' ' || name[length - 1] == '.')) --length;
  return length;
}

bool IsRecordNameCharacter(std::uint8_t c) {
  // The dot and '@' are left out: one is the filler, the other marks no pending patient.
  return c == ' ' || c == '#' || c == '$' || c == '-' || c == '_' || (c >= '0' && c <= '9') ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int CompareNames(const PatientName& a, const PatientName& b) {
  // memcmp compares unsigned bytes, so accented cp850 letters sort after the ASCII ones.
  return std::memcmp(a.data(), b.data(), kNameLength);
}

}  // namespace vermol
