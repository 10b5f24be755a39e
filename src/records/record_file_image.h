#pragma once
// The in-memory image of a record file (the dossier file and the materia medica file share the
// layout): a 20-byte header, the pending record 0 and 400 records of 163 bytes, read and written
// as one block. Integers are little-endian; names are cp850 bytes compared byte by byte.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

inline constexpr std::size_t kHeaderSize = 20;
inline constexpr std::size_t kRecordSize = 163;
inline constexpr int kMaxRecords = 400;
inline constexpr std::size_t kRecordFileSize = kHeaderSize + (kMaxRecords + 1) * kRecordSize;  // 65383
inline constexpr std::size_t kOldRecordFileSize = kHeaderSize + kMaxRecords * kRecordSize;     // 65220
inline constexpr std::size_t kVersionLength = 13;
inline constexpr std::size_t kPackedProfileSize = 139;

// A record decoded: its name, its stamp (a packed date-time, or for record 0 the resume position)
// and its profile.
struct ProfileRecord {
  PatientName name{};
  std::int32_t stamp = 0;
  SymptomProfile profile;
};

class RecordFileImage {
 public:
  // Allocated and zero-filled, so that whatever is never read or written is deterministic.
  RecordFileImage() { Allocate(); }

  void Allocate();  // (again) zero-filled; nothing to do when nothing was written since
  void Release();   // frees the block; only Allocate may follow
  bool Allocated() const { return !bytes_.empty(); }

  std::span<std::uint8_t> Data() {
    zeroed_ = false;
    return bytes_;
  }
  std::span<const std::uint8_t> Data() const { return bytes_; }
  std::vector<std::uint8_t> Bytes() const { return bytes_; }

  std::string_view Version() const;  // 13 characters, no length byte
  void SetVersion(std::string_view text);  // cut or blank-padded to 13
  std::int16_t Count() const;
  void SetCount(std::int16_t count);

  // Record i, 0 to 400 (another number throws std::out_of_range).
  std::span<std::uint8_t, kRecordSize> Record(int i);
  std::span<const std::uint8_t, kRecordSize> Record(int i) const;
  std::uint8_t FirstNameByte(int i) const { return Record(i)[0]; }
  PatientName Name(int i) const;
  void SetName(int i, const PatientName& name);
  std::int32_t Stamp(int i) const;
  void SetStamp(int i, std::int32_t stamp);
  SymptomProfile Profile(int i) const;
  void SetProfile(int i, const SymptomProfile& profile);
  ProfileRecord GetRecord(int i) const;
  void SetRecord(int i, const ProfileRecord& record);
  void CopyRecord(int from, int to);

 private:
  std::size_t RecordOffset(int i) const;  // throws for a number outside 0..400 or a released image

  std::vector<std::uint8_t> bytes_;
  bool zeroed_ = false;  // all zeros since Allocate: every writing access clears it
};

// Two grades per byte, the odd symptom in the high four bits; -1 packs as 15, and 15 unpacks as -1.
void PackProfile(const SymptomProfile& profile, std::span<std::uint8_t, kPackedProfileSize> packed);
SymptomProfile UnpackProfile(std::span<const std::uint8_t, kPackedProfileSize> packed);

// For each letter A to Z, the first stored record whose upper-cased initial is not below it
// (at most Count; every entry is 1 for an empty file).
using LetterIndex = std::array<std::int16_t, 26>;
LetterIndex BuildLetterIndex(const RecordFileImage& image);

// A current-layout image holding `records` sorted by name (stable), an empty record 0 and the
// program's version; more than 400 records throw std::length_error.
RecordFileImage BuildRecordFileImage(std::vector<ProfileRecord> records);

}  // namespace vermol
