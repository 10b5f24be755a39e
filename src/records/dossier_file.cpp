#include "records/dossier_file.h"

#include <optional>

#include "records/dossier_messages.h"
#include "records/dossier_reader.h"
#include "records/dossier_recovery.h"
#include "records/safe_save.h"
#include "records/version.h"

namespace vermol {

namespace {

using namespace dossier_text;

void StartNewFile(RecordFileImage& image) {
  image.Allocate();
  image.SetVersion(kVersionText);
  image.SetCount(0);
  image.Record(0)[0] = kNoPendingMark;
}

void ShowWarning(MessageSink& messages, std::string_view firstLine) {
  messages.Show(Warning(firstLine), kWarningOptions);
}

void ShowReadFailure(MessageSink& messages, const DossierReadVerdict& verdict) {
  switch (verdict.kind) {
    case DossierReadVerdict::kOpenError:
      if (verdict.code == dos::kAccessDenied) return ShowWarning(messages, kFileProtected);
      return ShowFileError(messages, verdict.code, kDossierFileName);
    case DossierReadVerdict::kForeign: messages.Show(kForeignFile, kErrorOptions); return;
    default: messages.Show(kInternalError, kErrorOptions); return;
  }
}

void ShowSaveFailure(MessageSink& messages, const SaveFailure& failure) {
  const DosError code = failure.code;
  switch (failure.step) {
    case SaveFailure::kRemoveBackup:
      if (code == dos::kAccessDenied) return ShowWarning(messages, kBackupProtected);
      if (code == dos::kWriteProtected) return ShowWarning(messages, kDiskProtected);
      return ShowFileError(messages, code, kDossierBackupName);
    case SaveFailure::kCreate:
      if (code == dos::kAccessDenied) return ShowWarning(messages, kNewFileProtected);
      if (code == dos::kWriteProtected) return ShowWarning(messages, kDiskProtected);
      return ShowFileError(messages, code, kDossierNewName);
    case SaveFailure::kWrite:
      if (code == dos::kWriteProtected) return ShowWarning(messages, kDiskProtected);
      if (code == dos::kDiskFull) return ShowWarning(messages, kDiskFull);
      return ShowFileError(messages, code, kDossierNewName);
    case SaveFailure::kReplace:
    case SaveFailure::kSyncDirectory: return ShowFileError(messages, code, kDossierFileName);
    case SaveFailure::kNone: return;
  }
}

// Reads "Dossiers.Vrm", recovering or starting it when it is lost; nothing after a message. The
// result says what becomes of the old backup: a new file keeps it.
std::optional<OldBackup> ReadOrStart(RecordFileImage& image, FileSystem& files, MessageSink& messages) {
  DossierReadVerdict verdict = ReadDossierImage(files, kDossierFileName, image);
  if (verdict.kind == DossierReadVerdict::kAbsent) {
    const bool missing = verdict.code == dos::kFileNotFound;
    const DossierRecovery recovery = RecoverLostDossierFile(files, verdict.code);
    switch (recovery.kind) {
      case DossierRecovery::kNothingToRecover: StartNewFile(image); return OldBackup::kKeep;
      case DossierRecovery::kUnreadable: ShowWarning(messages, kMissingUnreadable); return std::nullopt;
      case DossierRecovery::kUnfinishedFirstSave:
        messages.Show(KeptAside(recovery.keptAs), kWarningOptions);
        StartNewFile(image);
        return OldBackup::kKeep;
      case DossierRecovery::kFailed: ShowFileError(messages, recovery.code, kDossierFileName); return std::nullopt;
      case DossierRecovery::kRecovered:
        messages.Show(Recovered(missing, recovery.source), kWarningOptions);
        image.Allocate();
        verdict = ReadDossierImage(files, kDossierFileName, image);
        break;
    }
  }
  if (verdict.kind == DossierReadVerdict::kRead) return OldBackup::kMustGo;
  ShowReadFailure(messages, verdict);
  return std::nullopt;
}

}  // namespace

void LoadDossierFile(DossierFile& file, FileSystem& files, MessageSink& messages) {
  file.image.Allocate();
  file.managed = false;
  file.changed = false;
  if (file.lock != FileSystem::kNoLock) files.Close(file.lock);
  // Without a lock (a file system that has none, a directory that cannot be read) loading goes
  // on: only another copy's lock keeps this one away.
  if (files.LockDirectory(file.lock) == dos::kLockViolation) return ShowWarning(messages, kInUse);
  // The safe save replaces "Dossiers.Vrm" by a new file: a link would be replaced, and the file it
  // leads to would silently stop being kept up to date.
  if (files.IsLink(kDossierFileName)) return ShowWarning(messages, kFileIsLink);
  const std::optional<OldBackup> oldBackup = ReadOrStart(file.image, files, messages);
  if (!oldBackup) return;
  file.image.SetVersion(kVersionText);
  if (const SaveFailure failure = SafeSaveDossierFile(file.image, files, *oldBackup);
      failure.step != SaveFailure::kNone)
    return ShowSaveFailure(messages, failure);
  BuildLetterIndex(file);
  file.managed = true;
  file.changed = false;
}

void ReleaseDossierFile(DossierFile& file, FileSystem& files) {
  file.image.Release();
  file.managed = false;
  if (file.lock != FileSystem::kNoLock) files.Close(file.lock);
  file.lock = FileSystem::kNoLock;
}

void ReadPendingPatient(const DossierFile& file, PatientName& name, SymptomProfile& profile,
                        std::int16_t& position) {
  const std::int32_t stamp = file.image.Stamp(0);
  if (stamp < 1 || stamp > kMaxSymptoms) {
    name[0] = static_cast<char>(kNoPendingMark);
    return;
  }
  name = file.image.Name(0);
  position = static_cast<std::int16_t>(stamp);
  profile = file.image.Profile(0);
}

void PackCurrentPatient(DossierFile& file, const CurrentPatientSource& patient) {
  const CurrentPatient current = patient.read();
  if (!patient.changed) return;
  file.image.SetRecord(0, {current.name, static_cast<std::int16_t>(current.position), current.profile});
  patient.changed = false;
  file.changed = true;
}

SaveFailure SaveDossierFile(DossierFile& file, FileSystem& files) {
  if (!file.managed || !file.changed) return {SaveFailure::kNone};
  if (file.onSaving) file.onSaving(true);
  // Until "Dossiers.Vrm" holds the new image for sure, the next save tries again.
  const SaveFailure failure = SafeSaveDossierFile(file.image, files, OldBackup::kMayStay);
  // A directory that could not be flushed after the replacement still holds the new file under
  // its name: the image is what is on disk, and writing it again would change nothing.
  if (failure.step == SaveFailure::kNone || failure.step == SaveFailure::kSyncDirectory) file.changed = false;
  file.lastFailure = failure;
  if (file.onSaving) file.onSaving(false);
  return failure;
}

void SaveCurrentPatient(DossierFile& file, const CurrentPatientSource& patient, FileSystem& files) {
  if (!file.managed) return;
  PackCurrentPatient(file, patient);
  SaveDossierFile(file, files);
}

bool StoreCurrentPatient(DossierFile& file, const CurrentPatientSource& patient, FileSystem& files,
                         const std::function<bool()>& storeUnderName, MessageSink& messages) {
  if (!file.managed) return false;
  PackCurrentPatient(file, patient);
  const RecordFileImage pending = file.image;
  const bool stored = storeUnderName();
  const SaveFailure failure = SaveDossierFile(file, files);
  if (!stored || failure.step == SaveFailure::kNone) return stored;
  if (failure.step == SaveFailure::kSyncDirectory) {  // stored, but not yet sure to survive a power cut
    messages.Show(NotSaved(kCaseStoredUnflushed, failure), kWarningOptions);
    return true;
  }
  // A failure must not look like a success: the dossier goes again, and the case stays pending
  // under the name typed, for the next save to keep.
  file.image = pending;
  file.image.SetName(0, patient.name);
  file.changed = true;
  BuildLetterIndex(file);
  messages.Show(NotSaved(kCaseNotStored, failure, kCaseStaysPending), kWarningOptions);
  return false;
}

void BuildLetterIndex(DossierFile& file) { file.letterIndex = BuildLetterIndex(file.image); }

}  // namespace vermol
