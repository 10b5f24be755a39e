#include "records/safe_save.h"

#include "records/dossier_file.h"

namespace vermol {

namespace {

SaveFailure WriteNewFile(const RecordFileImage& image, FileSystem& files) {
  FileSystem::Handle handle = -1;
  if (const DosError code = files.Open(kDossierNewName, OpenMode::kCreate, handle))
    return {SaveFailure::kCreate, code};
  DosError code = files.Write(handle, image.Data());
  if (code == dos::kOk) code = files.Sync(handle);  // flushed before it may replace the old file
  const DosError closed = files.Close(handle);
  if (code == dos::kOk) code = closed;
  if (code != dos::kOk) return {SaveFailure::kWrite, code};
  return {SaveFailure::kNone};
}

// The current file stays as the backup under a second name, so "Dossiers.Vrm" is never missing.
// Where hard links do not exist it is renamed: "Dossiers.New" is complete by then.
void KeepCurrentAsBackup(FileSystem& files) {
  if (files.Exists(kDossierBackupName)) return;  // an older backup could not be removed: it stays
  const DosError code = files.Link(kDossierFileName, kDossierBackupName);
  if (code != dos::kOk && code != dos::kFileNotFound) files.Rename(kDossierFileName, kDossierBackupName);
}

}  // namespace

DosError RemoveOldBackup(FileSystem& files) {
  FileSystem::Handle handle = -1;
  if (const DosError code = files.Open(kDossierBackupName, OpenMode::kRead, handle)) return code;
  files.Close(handle);
  if (const DosError code = files.Rename(kDossierBackupName, kDiscardedBackupName)) return code;
  files.Erase(kDiscardedBackupName);  // an "Effacez.moi" that stays is left for the user
  return dos::kOk;
}

SaveFailure SafeSaveDossierFile(const RecordFileImage& image, FileSystem& files, OldBackup oldBackup) {
  if (const SaveFailure failure = WriteNewFile(image, files); failure.step != SaveFailure::kNone)
    return failure;
  // A rewritten file keeps the permissions of the one it replaces; a new one stays private.
  files.CopyPermissions(kDossierFileName, kDossierNewName);
  const DosError removed = oldBackup == OldBackup::kKeep ? dos::kOk : RemoveOldBackup(files);
  if (removed != dos::kOk && removed != dos::kFileNotFound && oldBackup == OldBackup::kMustGo) {
    files.Erase(kDossierNewName);  // "Dossiers.Vrm" is untouched and complete
    return {SaveFailure::kRemoveBackup, removed};
  }
  KeepCurrentAsBackup(files);
  if (const DosError code = files.Replace(kDossierNewName, kDossierFileName))
    return {SaveFailure::kReplace, code};
  if (const DosError code = files.SyncDirectory()) return {SaveFailure::kSyncDirectory, code};
  return {SaveFailure::kNone};
}

}  // namespace vermol
