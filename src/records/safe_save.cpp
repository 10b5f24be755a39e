#include "records/safe_save.h"

#include "records/dossier_file.h"

namespace vermol {

namespace {

SaveFailure WriteNewFileOnce(const RecordFileImage& image, FileSystem& files) {
  // A leftover is never reused: whatever bears the name (a link to a file elsewhere, say) goes,
  // and the new file is created by this save alone.
  files.Erase(kDossierNewName);
  FileSystem::Handle handle = -1;
  if (const DosError code = files.Open(kDossierNewName, OpenMode::kCreateNew, handle))
    return {SaveFailure::kCreate, code};
  // A rewritten file keeps the permissions of the one it replaces; a new one stays private.
  files.CopyPermissions(kDossierFileName, handle);
  DosError code = files.Write(handle, image.Data());
  if (code == dos::kOk) code = files.Sync(handle);  // flushed before it may replace the old file
  const DosError closed = files.Close(handle);
  if (code == dos::kOk) code = closed;
  if (code != dos::kOk) return {SaveFailure::kWrite, code};
  return {SaveFailure::kNone};
}

SaveFailure WriteNewFile(const RecordFileImage& image, FileSystem& files, OldBackup oldBackup) {
  SaveFailure failure = WriteNewFileOnce(image, files);
  // Short of room: the old backup makes way ("Dossiers.Vrm" is still whole) and the new file is
  // tried once more. A new file keeps the backup, which is all there is.
  if (failure.code == dos::kDiskFull && oldBackup != OldBackup::kKeep && RemoveOldBackup(files) == dos::kOk)
    failure = WriteNewFileOnce(image, files);
  if (failure.step != SaveFailure::kNone) files.Erase(kDossierNewName);  // a partial file only takes room
  return failure;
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
  // Beside a sound "Dossiers.Vrm", an "Effacez.moi" is the old backup of a removal that was
  // interrupted: it is finished first.
  const DosError cleared = files.Erase(kDiscardedBackupName);
  // Something of another's making holds the name (a directory): the backup goes straight away.
  const bool nameTaken = cleared != dos::kOk && cleared != dos::kFileNotFound && files.Exists(kDiscardedBackupName);
  FileSystem::Handle handle = -1;
  // Opened for writing, as every record file: a write-protected backup is refused and stays.
  if (const DosError code = files.Open(kDossierBackupName, OpenMode::kReadWrite, handle)) return code;
  files.Close(handle);
  if (nameTaken) return files.Erase(kDossierBackupName);
  if (const DosError code = files.Rename(kDossierBackupName, kDiscardedBackupName)) return code;
  files.Erase(kDiscardedBackupName);  // an "Effacez.moi" that stays goes at the next removal
  return dos::kOk;
}

SaveFailure SafeSaveDossierFile(const RecordFileImage& image, FileSystem& files, OldBackup oldBackup) {
  if (const SaveFailure failure = WriteNewFile(image, files, oldBackup); failure.step != SaveFailure::kNone)
    return failure;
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
