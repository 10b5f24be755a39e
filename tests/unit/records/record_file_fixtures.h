#pragma once
// Small record-file images made in code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "message_sink_doubles.h"
#include "records/record_file_image.h"

namespace vermol::test {

// A profile with grade (i * seed) % 11 - 1 at symptom i: every grade -1..9 occurs.
inline SymptomProfile SampleProfile(int seed) {
  SymptomProfile profile;
  for (int i = 1; i <= kMaxSymptoms; ++i) profile[i] = static_cast<std::int8_t>((i * seed) % 11 - 1);
  return profile;
}

// A record file holding `names` (in the order given) with sample profiles and stamps, in the
// current layout, or in the 1.7 layout (no record 0) when the version starts with "1.7".
inline std::vector<std::uint8_t> MakeRecordFile(std::string_view version,
                                                const std::vector<std::string>& names,
                                                std::int16_t count) {
  RecordFileImage image;
  image.SetVersion(version);
  image.SetCount(count);
  image.Record(0)[0] = kNoPendingMark;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    image.SetRecord(r, {MakeName(names[i]), 0x30650000 + r, SampleProfile(r + 1)});
  }
  std::vector<std::uint8_t> bytes = image.Bytes();
  if (version.substr(0, 3) == "1.7") bytes.erase(bytes.begin() + kHeaderSize, bytes.begin() + kHeaderSize + kRecordSize);
  return bytes;
}

inline std::vector<std::uint8_t> MakeRecordFile(std::string_view version, const std::vector<std::string>& names) {
  return MakeRecordFile(version, names, static_cast<std::int16_t>(names.size()));
}

}  // namespace vermol::test
