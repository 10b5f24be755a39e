/*
 * Keeps a record file as one flat byte block and gives typed access to the header and records
 * inside it, so that the block itself can be read or written whole. The header and record
 * accessors find their bytes through RecordOffset, which refuses bad numbers and released images.
 * Writing accessors also clear zeroed_, on which Allocate relies to skip a needless clearing. The
 * free functions convert grades, index the names by initial and build a complete image from
 * decoded records.
 */
#include "records/record_file_image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "records/version.h"

namespace vermol {

namespace {

// The count takes the last two of the 20 header bytes.
constexpr std::size_t kCountOffset = 18;
constexpr std::size_t kStampOffset = 20;
// The four stamp bytes end here, and 24 + 139 packed bytes fill the record's 163 exactly.
constexpr std::size_t kProfileOffset = 24;

}  // namespace

// Record 400 starts at 20 + 163 * 400 = 65220 and ends at 65383, the size of the block, so no
// accepted number reaches past it.
std::size_t RecordFileImage::RecordOffset(int i) const {
  if (i < 0 || i > kMaxRecords) throw std::out_of_range("record number " + std::to_string(i));
  if (!Allocated()) throw std::logic_error("record file image used after its release");
  return kHeaderSize + kRecordSize * static_cast<std::size_t>(i);
}

void RecordFileImage::Allocate() {
  if (zeroed_) return;  // a fresh image about to be read into is not cleared twice
  bytes_.assign(kRecordFileSize, 0);
  zeroed_ = true;
}

void RecordFileImage::Release() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  // zeroed_ must fall too, or the next Allocate would return without a block.
  std::vector<std::uint8_t>().swap(bytes_);
  zeroed_ = false;
}

std::string_view RecordFileImage::Version() const {
  // The offset works out as 0; going through RecordOffset makes a released image throw. The view
  // points into the block and must not outlive it.
  return {reinterpret_cast<const char*>(bytes_.data() + RecordOffset(0) - kHeaderSize), kVersionLength};
}

void RecordFileImage::SetVersion(std::string_view text) {
  zeroed_ = false;
  std::uint8_t* header = bytes_.data() + RecordOffset(0) - kHeaderSize;
  for (std::size_t i = 0; i < kVersionLength; ++i)
    header[i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

std::int16_t RecordFileImage::Count() const {
  const std::uint8_t* count = bytes_.data() + RecordOffset(0) - kHeaderSize + kCountOffset;
  // Low byte first: 90h 01h gives 400. FFh FFh gives -1, so callers must expect a negative count
  // from a damaged file.
  return static_cast<std::int16_t>(count[0] | count[1] << 8);
}

void RecordFileImage::SetCount(std::int16_t value) {
  zeroed_ = false;
  std::uint8_t* count = bytes_.data() + RecordOffset(0) - kHeaderSize + kCountOffset;
  const auto bits = static_cast<std::uint16_t>(value);
  count[0] = static_cast<std::uint8_t>(bits);
  count[1] = static_cast<std::uint8_t>(bits >> 8);
}

std::span<std::uint8_t, kRecordSize> RecordFileImage::Record(int i) {
  // Cleared as soon as the span is handed out, because writes through it go unnoticed here.
  zeroed_ = false;
  return std::span<std::uint8_t, kRecordSize>(bytes_.data() + RecordOffset(i), kRecordSize);
}

std::span<const std::uint8_t, kRecordSize> RecordFileImage::Record(int i) const {
  return std::span<const std::uint8_t, kRecordSize>(bytes_.data() + RecordOffset(i), kRecordSize);
}

PatientName RecordFileImage::Name(int i) const {
  PatientName name;
  std::memcpy(name.data(), Record(i).data(), kNameLength);
  return name;
}

void RecordFileImage::SetName(int i, const PatientName& name) {
  std::memcpy(Record(i).data(), name.data(), kNameLength);
}

std::int32_t RecordFileImage::Stamp(int i) const {
  const auto r = Record(i).subspan<kStampOffset, 4>();
  // Each byte is widened to unsigned before its shift, so that a high byte of 80h or more does not
  // run into the sign of an int.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(r[0]) | static_cast<std::uint32_t>(r[1]) << 8 |
                                   static_cast<std::uint32_t>(r[2]) << 16 | static_cast<std::uint32_t>(r[3]) << 24);
}

void RecordFileImage::SetStamp(int i, std::int32_t stamp) {
  const auto bits = static_cast<std::uint32_t>(stamp);
  const auto r = Record(i).subspan<kStampOffset, 4>();
  for (std::size_t b = 0; b < 4; ++b) r[b] = static_cast<std::uint8_t>(bits >> (8 * b));
}

SymptomProfile RecordFileImage::Profile(int i) const {
  return UnpackProfile(Record(i).subspan<kProfileOffset, kPackedProfileSize>());
}

void RecordFileImage::SetProfile(int i, const SymptomProfile& profile) {
  PackProfile(profile, Record(i).subspan<kProfileOffset, kPackedProfileSize>());
}

ProfileRecord RecordFileImage::GetRecord(int i) const { return {Name(i), Stamp(i), Profile(i)}; }

void RecordFileImage::SetRecord(int i, const ProfileRecord& record) {
  SetName(i, record.name);
  SetStamp(i, record.stamp);
  SetProfile(i, record.profile);
}

void RecordFileImage::CopyRecord(int from, int to) {
  const auto source = Record(from);
  std::copy(source.begin(), source.end(), Record(to).begin());
}

void PackProfile(const SymptomProfile& profile, std::span<std::uint8_t, kPackedProfileSize> packed) {
  for (std::size_t k = 0; k < kPackedProfileSize; ++k) {
    // The mask turns -1 (FFh) into 15: grades 3 and -1 pack as 3Fh.
    const auto high = static_cast<std::uint8_t>(profile.grades[2 * k]) & 0x0F;
    const auto low = static_cast<std::uint8_t>(profile.grades[2 * k + 1]) & 0x0F;
    packed[k] = static_cast<std::uint8_t>(high << 4 | low);
  }
}

SymptomProfile UnpackProfile(std::span<const std::uint8_t, kPackedProfileSize> packed) {
  const auto grade = [](int nibble) {
    // Only 15 is special; 10 to 14 come back unchanged.
    return nibble == 15 ? kUnanswered : static_cast<std::int8_t>(nibble);
  };
  SymptomProfile profile;
  for (std::size_t k = 0; k < kPackedProfileSize; ++k) {
    profile.grades[2 * k] = grade(packed[k] >> 4);
    profile.grades[2 * k + 1] = grade(packed[k] & 0x0F);
  }
  return profile;
}

LetterIndex BuildLetterIndex(const RecordFileImage& image) {
  LetterIndex index{};
  const int count = image.Count();
  const auto upper = [&](int i) {
    const std::uint8_t c = image.FirstNameByte(i);
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c;
  };
  // r is never set back between letters, so the records must already be in name order. It stops at
  // the last record: initials A, C, C give 1 for A, 2 for B and C, and 3 from D on.
  int r = 1;
  for (int letter = 0; letter < 26; ++letter) {
    while (r < count && upper(r) < 'A' + letter) ++r;
    index[static_cast<std::size_t>(letter)] = static_cast<std::int16_t>(r);
  }
  return index;
}

RecordFileImage BuildRecordFileImage(std::vector<ProfileRecord> records) {
  if (records.size() > static_cast<std::size_t>(kMaxRecords))
    throw std::length_error("more than 400 records: " + std::to_string(records.size()));
  // Records of equal name keep the order they were given in.
  std::stable_sort(records.begin(), records.end(), [](const ProfileRecord& a, const ProfileRecord& b) {
    return CompareNames(a.name, b.name) < 0;
  });
  RecordFileImage image;
  image.SetVersion(kVersionText);
  image.SetCount(static_cast<std::int16_t>(records.size()));
  image.Record(0)[0] = kNoPendingMark;
  // Stored records start at 1, since record 0 is the pending one.
  for (std::size_t i = 0; i < records.size(); ++i) image.SetRecord(static_cast<int>(i) + 1, records[i]);
  return image;
}

}  // namespace vermol
