#include "records/dossier_recovery.h"

#include "records/dossier_file.h"
#include "records/dossier_reader.h"
#include "records/record_file_reader.h"

namespace vermol {

namespace {

// A second look before a file counts as holding nothing, through another call: a file that is
// there after all, or reads again, is not lost, and nothing may be written over it.
bool ReallyAbsent(FileSystem& files, std::string_view name, DosError code) {
  if (code == dos::kFileNotFound) return !files.Exists(name);
  RecordFileImage scratch;
  return ReadRecordFileHeader(files, name, scratch) == dos::kReadPastEnd;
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

DossierRecovery FindRecoveryCopy(FileSystem& files, RecordFileImage& image) {
  bool unreadable = false;
  for (const std::string_view candidate : {kDossierNewName, kDossierBackupName}) {
    image.Allocate();
    const DossierReadVerdict verdict = ReadDossierImage(files, candidate, image);
    if (verdict.kind == DossierReadVerdict::kAbsent && ReallyAbsent(files, candidate, verdict.code)) continue;
    if (verdict.kind != DossierReadVerdict::kRead) {
      unreadable = true;
      continue;
    }
    return {DossierRecovery::kRecovered, candidate};
  }
  return {unreadable ? DossierRecovery::kUnreadable : DossierRecovery::kNothingToRecover};
}

DossierRecovery RecoverLostDossierFile(FileSystem& files, DosError lostCode) {
  if (!ReallyAbsent(files, kDossierFileName, lostCode)) return {DossierRecovery::kFailed, {}, lostCode};
  RecordFileImage image;
  const DossierRecovery found = FindRecoveryCopy(files, image);
  if (found.kind != DossierRecovery::kRecovered) return found;
  if (const DosError code = PutBack(files, found.source, lostCode)) return {DossierRecovery::kFailed, found.source, code};
  files.SyncDirectory();  // the save that follows flushes it again
  return found;
}

}  // namespace vermol
