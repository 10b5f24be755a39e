#include "records/dossier_recovery.h"

#include "records/dossier_file.h"
#include "records/dossier_reader.h"

namespace vermol {

namespace {

// A short "Dossiers.Vrm" holds no dossier; it makes room for the recovered copy.
DosError MakeRoom(FileSystem& files) {
  const DosError code = files.Erase(kDossierFileName);
  return code == dos::kFileNotFound ? dos::kOk : code;
}

DosError PutBack(FileSystem& files, std::string_view source) {
  if (source == kDossierNewName) return files.Replace(source, kDossierFileName);
  if (const DosError code = MakeRoom(files)) return code;
  // The backup keeps its name until the next save replaces it; without hard links it moves.
  const DosError code = files.Link(source, kDossierFileName);
  return code == dos::kOk ? code : files.Rename(source, kDossierFileName);
}

}  // namespace

DossierRecovery RecoverLostDossierFile(FileSystem& files) {
  bool unreadable = false;
  for (const std::string_view candidate : {kDossierNewName, kDossierBackupName}) {
    RecordFileImage image;
    const DossierReadVerdict verdict = ReadDossierImage(files, candidate, image);
    if (verdict.kind == DossierReadVerdict::kAbsent) continue;
    if (verdict.kind != DossierReadVerdict::kRead) {
      unreadable = true;
      continue;
    }
    if (const DosError code = PutBack(files, candidate)) return {DossierRecovery::kFailed, candidate, code};
    files.SyncDirectory();  // the save that follows flushes it again
    return {DossierRecovery::kRecovered, candidate};
  }
  return {unreadable ? DossierRecovery::kUnreadable : DossierRecovery::kNothingToRecover};
}

}  // namespace vermol
