#include "records/dossier_recovery.h"

#include "records/dossier_file.h"
#include "records/dossier_reader.h"
#include "records/record_file_reader.h"

namespace vermol {

namespace {

// The lost file is put back only while it is still lost: a file that reads again is left alone.
bool StillShort(FileSystem& files) {
  RecordFileImage scratch;
  return ReadRecordFileHeader(files, kDossierFileName, scratch) == dos::kReadPastEnd;
}

DosError PutBack(FileSystem& files, std::string_view source, DosError lostCode) {
  if (source == kDossierNewName) return files.Replace(source, kDossierFileName);
  if (lostCode == dos::kFileNotFound) {
    // A second name refuses an existing target, so nothing can be overwritten; without hard
    // links the backup moves (a rename that also refuses an existing target).
    const DosError code = files.Link(source, kDossierFileName);
    if (code == dos::kOk || files.Exists(kDossierFileName)) return code;
    return files.Rename(source, kDossierFileName);
  }
  // A short "Dossiers.Vrm" holds no dossier: the backup takes its place in one step, through a
  // second name that refuses to overwrite anything.
  if (const DosError code = files.Link(source, kDossierNewName)) return code;
  return files.Replace(kDossierNewName, kDossierFileName);
}

}  // namespace

DossierRecovery RecoverLostDossierFile(FileSystem& files, DosError lostCode) {
  // A file that is there after all, or reads again, is not lost: nothing may be written over it.
  if (lostCode == dos::kFileNotFound ? files.Exists(kDossierFileName) : !StillShort(files))
    return {DossierRecovery::kFailed, {}, lostCode};
  bool unreadable = false;
  for (const std::string_view candidate : {kDossierNewName, kDossierBackupName}) {
    RecordFileImage image;
    const DossierReadVerdict verdict = ReadDossierImage(files, candidate, image);
    if (verdict.kind == DossierReadVerdict::kAbsent) continue;
    if (verdict.kind != DossierReadVerdict::kRead) {
      unreadable = true;
      continue;
    }
    if (const DosError code = PutBack(files, candidate, lostCode)) return {DossierRecovery::kFailed, candidate, code};
    files.SyncDirectory();  // the save that follows flushes it again
    return {DossierRecovery::kRecovered, candidate};
  }
  return {unreadable ? DossierRecovery::kUnreadable : DossierRecovery::kNothingToRecover};
}

}  // namespace vermol
