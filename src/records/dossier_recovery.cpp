#include "records/dossier_recovery.h"

#include <cstdio>

#include "platform/system/clock.h"

#include "records/dossier_file.h"
#include "records/dossier_reader.h"
#include "records/record_file_reader.h"

namespace vermol {

namespace {

// A second look before a file counts as holding nothing, through another call: a file that is
// there after all, or reads again, is not lost, and nothing may be written over it.
bool ReallyAbsent(FileSystem& files, std::string_view name, DosError code, OpenMode mode) {
  if (code == dos::kFileNotFound) return !files.Exists(name);
  RecordFileImage scratch;
  return ReadRecordFileHeader(files, name, scratch, mode) == dos::kReadPastEnd;
}

// "Dossiers.New-YYYYMMDD-HHMMSS", dated by the file itself: when the unfinished save wrote it.
std::string DatedName(FileSystem& files, int attempt) {
  std::int32_t stamp = 0;
  FileSystem::Handle handle = -1;
  if (files.Open(kDossierNewName, OpenMode::kRead, handle) == dos::kOk) {
    files.FileTime(handle, stamp);
    files.Close(handle);
  }
  const DateTime t = UnpackDosDateTime(stamp);
  char text[40];
  std::snprintf(text, sizeof text, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::string name = std::string(kDossierNewName) + text;
  if (attempt > 0) name += "-" + std::to_string(attempt + 1);
  return name;
}

// Renames the unfinished "Dossiers.New" under a dated name no file bears yet.
DossierRecovery KeepAside(FileSystem& files) {
  DosError code = dos::kOk;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string name = DatedName(files, attempt);
    code = files.Rename(kDossierNewName, name);
    if (code == dos::kOk) {
      files.SyncDirectory();  // the save that follows flushes it again
      return {DossierRecovery::kUnfinishedFirstSave, {}, dos::kOk, std::move(name)};
    }
    if (!files.Exists(name)) break;  // refused for another reason than the name
  }
  return {DossierRecovery::kFailed, kDossierNewName, code};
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
  // second name that refuses to overwrite anything. A leftover under that name (an unfinished
  // save, unreadable, or the recovery would have taken it) goes first, as the save does it.
  files.Erase(kDossierNewName);
  if (const DosError code = files.Link(source, kDossierNewName)) return code;
  return files.Replace(kDossierNewName, kDossierFileName);
}

}  // namespace

DossierRecovery FindRecoveryCopy(FileSystem& files, RecordFileImage& image, OpenMode mode) {
  bool unreadable = false;
  bool unfinishedNew = false;  // "Dossiers.New" has a header but no sound content
  for (const std::string_view candidate : {kDossierNewName, kDossierBackupName}) {
    image.Allocate();
    const DossierReadVerdict verdict = ReadDossierImage(files, candidate, image, mode);
    if (verdict.kind == DossierReadVerdict::kAbsent && ReallyAbsent(files, candidate, verdict.code, mode)) continue;
    if (verdict.kind != DossierReadVerdict::kRead) {
      unreadable = true;
      unfinishedNew = candidate == kDossierNewName &&
                      (verdict.kind == DossierReadVerdict::kInternal || verdict.kind == DossierReadVerdict::kForeign);
      continue;
    }
    return {DossierRecovery::kRecovered, candidate};
  }
  // Only the very first save writes "Dossiers.New" beside neither of the other two names.
  if (unfinishedNew) return {DossierRecovery::kUnfinishedFirstSave};
  return {unreadable ? DossierRecovery::kUnreadable : DossierRecovery::kNothingToRecover};
}

DossierRecovery RecoverLostDossierFile(FileSystem& files, DosError lostCode) {
  if (!ReallyAbsent(files, kDossierFileName, lostCode, OpenMode::kReadWrite))
    return {DossierRecovery::kFailed, {}, lostCode};
  RecordFileImage image;
  const DossierRecovery found = FindRecoveryCopy(files, image);
  if (found.kind == DossierRecovery::kUnfinishedFirstSave) return KeepAside(files);
  if (found.kind != DossierRecovery::kRecovered) return found;
  if (const DosError code = PutBack(files, found.source, lostCode)) return {DossierRecovery::kFailed, found.source, code};
  files.SyncDirectory();  // the save that follows flushes it again
  return found;
}

}  // namespace vermol
