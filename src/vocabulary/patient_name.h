#pragma once
// A patient's name as the record files, the name fields and the screens share it: 20 cp850
// characters, dot-filled after the name, compared byte by byte.
#include <array>
#include <cstdint>
#include <string_view>

namespace vermol {

inline constexpr int kNameLength = 20;

using PatientName = std::array<char, kNameLength>;

PatientName EmptyName();                       // 20 dots
PatientName MakeName(std::string_view text);   // text cut to 20, dot-filled
int EffectiveNameLength(const PatientName& name);  // last character that is neither blank nor '.'

// '@' as the first name byte of the pending record: no pending patient.
inline constexpr std::uint8_t kNoPendingMark = 64;
inline bool IsNoPendingPatient(const PatientName& name) {
  return static_cast<std::uint8_t>(name[0]) == kNoPendingMark;
}

// Blank, '#', '$', '-', '_', digits and ASCII letters: what a name may hold, in the file and in
// every name field.
bool IsRecordNameCharacter(std::uint8_t c);
// Byte order of the 20 characters, as the sorted records keep it: <0, 0 or >0.
int CompareNames(const PatientName& a, const PatientName& b);

}  // namespace vermol
