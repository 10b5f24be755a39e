#include "records/materia_medica_file.h"

#include "records/record_file_reader.h"
#include "records/version.h"

namespace vermol {

namespace {

constexpr std::string_view kProtected =
    "\x03Le fichier MMH.Vrm est protege en ecriture.\r"
    "\x03Il sera impossible de gerer le fichier\r"
    "\x03" "des dossiers (MMH.Vrm) ";
constexpr std::string_view kInternalError = "Fichier  \"MMH.VRM\"  :\r\x03" "Erreur interne.";
constexpr std::string_view kForeignFile = "Fichier  \"MMH.VRM\"  :\r\x03origine inconnue.";
constexpr std::uint16_t kErrorOptions = msg::kError | msg::kCancelButton;  // 0801h
constexpr std::uint16_t kWarningOptions = msg::kAttention | msg::kOkButton;  // 0400h

}  // namespace

void LoadMateriaMedicaFile(MateriaMedicaFile& file, FileSystem& files, MessageSink& messages) {
  file.image.Allocate();
  file.managed = false;
  file.fileTime = 0;
  RecordFileImage& image = file.image;
  // Opened for reading and writing (a read-only file is refused with code 5), once: the header,
  // the file time, and the rest only once the header is known to be sound.
  FileSystem::Handle handle = -1;
  DosError code = files.Open(kMateriaMedicaFileName, OpenMode::kReadWrite, handle);
  if (code == dos::kOk) {
    std::int32_t packed = 0;
    if (files.FileTime(handle, packed) != dos::kOk) packed = 0;
    file.fileTime = packed;
    code = files.Read(handle, image.Data().first(kHeaderSize));
  }
  const auto close = [&] {
    if (handle >= 0) files.Close(handle);  // nothing was written: a failing close loses nothing
    handle = -1;
  };
  if (code == dos::kFileNotFound || code == dos::kReadPastEnd) {
    close();
    image.Allocate();  // nothing of a too short file is kept
    image.SetVersion(kVersionText);
    image.SetCount(0);
    image.Record(0)[0] = kNoPendingMark;
  } else if (code == dos::kAccessDenied) {
    close();
    messages.Show(kProtected, kWarningOptions);
    return;
  } else if (code != dos::kOk) {
    close();
    return;
  } else if (!CountInRange(image)) {
    close();
    messages.Show(kInternalError, kErrorOptions);
    return;
  } else if (image.Version()[0] != '2') {
    close();
    messages.Show(kForeignFile, kErrorOptions);
    return;
  } else {
    const bool whole = files.Read(handle, image.Data().subspan(kHeaderSize, kRecordFileSize - kHeaderSize)) == dos::kOk;
    close();
    if (!whole || !LastRecordIsSound(image)) {
      // A file that cannot be read whole is damaged: its remedies would read as zeros.
      messages.Show(kInternalError, kErrorOptions);
      return;
    }
  }
  file.letterIndex = BuildLetterIndex(image);
  file.managed = true;
}

void ReleaseMateriaMedicaFile(MateriaMedicaFile& file) {
  file.image.Release();
  file.managed = false;
}

std::int32_t MateriaMedicaFileTime(FileSystem& files) {
  FileSystem::Handle handle = -1;
  if (files.Open(kMateriaMedicaFileName, OpenMode::kReadWrite, handle) != dos::kOk) return 0;
  std::int32_t packed = 0;
  if (files.FileTime(handle, packed) != dos::kOk) packed = 0;
  files.Close(handle);
  return packed;
}

void GetRemedy(const MateriaMedicaFile& file, int remedy, PatientName& name, SymptomProfile& profile) {
  name = file.image.Name(remedy);
  profile = file.image.Profile(remedy);
}

}  // namespace vermol
