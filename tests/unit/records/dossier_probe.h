#pragma once
// What the dossier tests lay out and look for on disk: the stored dossiers of a file, read as the loader
// reads it, and whether some copy under the three names of the safe save still holds them.
#include <optional>
#include <string>
#include <vector>

#include "platform/system/posix_file_system.h"
#include "record_file_fixtures.h"
#include "records/dossier_file.h"
#include "records/dossier_reader.h"
#include "temp_directory.h"

namespace vermol::test {

// Records 1 to Count of an image, as bytes.
inline std::vector<std::uint8_t> StoredDossiers(const RecordFileImage& image) {
  const auto data = image.Data();
  return {data.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + kRecordSize),
          data.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + kRecordSize * (1 + static_cast<std::size_t>(image.Count())))};
}

// Records 1 to Count of a record file's bytes.
inline std::vector<std::uint8_t> StoredDossiers(const std::vector<std::uint8_t>& bytes) {
  RecordFileImage image;
  std::copy(bytes.begin(), bytes.end(), image.Data().begin());
  return StoredDossiers(image);
}

// The stored dossiers of the named file, when it is a sound dossier file.
inline std::optional<std::vector<std::uint8_t>> StoredDossiersOf(const TempDirectory& dir, std::string_view name) {
  PosixFileSystem files(dir.Path());
  RecordFileImage image;
  if (ReadDossierImage(files, name, image).kind != DossierReadVerdict::kRead) return std::nullopt;
  return StoredDossiers(image);
}

inline bool SomeCopyHolds(const TempDirectory& dir, const std::vector<std::uint8_t>& dossiers) {
  for (std::string_view name : {kDossierFileName, kDossierBackupName, kDossierNewName})
    if (StoredDossiersOf(dir, name) == dossiers) return true;
  return false;
}

// Two dossiers in "Dossiers.Vrm", an older backup with one of them.
inline void LayOutTwoDossiers(const TempDirectory& dir) {
  dir.Put("Dossiers.Vrm", MakeRecordFile("2.7 (10.2004)", {"ALBA", "BRUNO"}));
  dir.Put("Dossiers.Bak", MakeRecordFile("2.7 (10.2004)", {"ALBA"}));
}

// Adds a dossier after the others (the names used sort last), as the naming dialog would.
inline void AppendDossier(DossierFile& file, const std::string& name) {
  const int r = file.image.Count() + 1;
  file.image.SetRecord(r, {MakeName(name), 0x31000000 + r, SampleProfile(r + 3)});
  file.image.SetCount(static_cast<std::int16_t>(r));
  file.changed = true;
}

}  // namespace vermol::test
