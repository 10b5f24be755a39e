#include "records/dossier_reader.h"

#include <algorithm>

#include "records/record_file_reader.h"

namespace vermol {

namespace {

// The 1.7 layout has no record 0: its records move up one place.
void ConvertOldLayout(RecordFileImage& image) {
  auto bytes = image.Data();
  for (int i = image.Count(); i >= 1; --i) {
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + kRecordSize * static_cast<std::size_t>(i - 1));
    std::copy(from, from + kRecordSize, image.Record(i).begin());
  }
  image.Record(0)[0] = kNoPendingMark;
}

}  // namespace

DossierReadVerdict ReadDossierImage(FileSystem& files, std::string_view name, RecordFileImage& image,
                                    OpenMode mode) {
  const DosError code = ReadRecordFileHeader(files, name, image, mode);
  if (code == dos::kFileNotFound || code == dos::kReadPastEnd) return {DossierReadVerdict::kAbsent, code};
  if (code != dos::kOk) return {DossierReadVerdict::kOpenError, code};
  if (!CountInRange(image)) return {DossierReadVerdict::kInternal};
  const std::string_view version = image.Version();
  const bool current = version[0] == '2';
  if (!current && version.substr(0, 3) != "1.7") return {DossierReadVerdict::kForeign};
  // A file that cannot be read whole is damaged; rewriting it padded with zeros would lose its end.
  // A read the disk refuses (an I/O error) says nothing of the file: it is told as such.
  const DosError whole = ReadRecordFileBlock(files, name, image, current ? kRecordFileSize : kOldRecordFileSize, mode);
  if (whole == dos::kReadPastEnd) return {DossierReadVerdict::kInternal};
  if (whole != dos::kOk) return {DossierReadVerdict::kOpenError, whole};
  if (!current) ConvertOldLayout(image);
  if (!LastRecordIsSound(image)) return {DossierReadVerdict::kInternal};
  return {DossierReadVerdict::kRead};
}

}  // namespace vermol
