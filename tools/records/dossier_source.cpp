/*
 * Reads the dossiers into the caller's image with read access and turns every outcome into a kind
 * and a phrase for the user. An absent file leads to the search for a recovery copy, and a copy
 * found there goes on as an ordinary read with its name passed along. The phrases are fragments,
 * which callers put after a path or inside a longer sentence.
 */
#include "records/dossier_source.h"

#include "records/dossier_file.h"
#include "records/dossier_reader.h"
#include "records/dossier_recovery.h"

namespace vermol::tool {

std::string DosErrorText(DosError code) {
  switch (code) {
    case dos::kFileNotFound: return "it does not exist";
    case dos::kPathNotFound: return "its folder does not exist";
    case dos::kTooManyOpenFiles: return "too many files are open";
    case dos::kAccessDenied: return "permission denied";
    case dos::kWriteProtected: return "the disk is write-protected";
    case dos::kLockViolation: return "another program holds it";
    case dos::kReadPastEnd: return "it is cut short";
    case dos::kDiskFull: return "the disk is full";
    default: return "the system refuses it (status " + std::to_string(code) + ")";
  }
}

DossierReading ReadDossiersAsLoaded(FileSystem& files, RecordFileImage& image) {
  const std::string name(kDossierFileName);
  // Read only: listing and exporting work from a read-only disk too.
  DossierReadVerdict verdict = ReadDossierImage(files, kDossierFileName, image, OpenMode::kRead);
  std::string_view copy;
  if (verdict.kind == DossierReadVerdict::kAbsent) {
    const DossierRecovery found = FindRecoveryCopy(files, image, OpenMode::kRead);
    if (found.kind == DossierRecovery::kNothingToRecover) return {DossierReading::kNone, "there is no " + name, {}};
    // Still kNone rather than kRefused: dossiers import stops only on kRefused, so it may go on
    // from here, while list and export fail with this text.
    if (found.kind == DossierRecovery::kUnfinishedFirstSave)
      return {DossierReading::kNone,
              "there is no " + name + "; Dossiers.New is an unfinished first save, which the program keeps aside "
              "under a dated name at its next start",
              {}};
    if (found.kind != DossierRecovery::kRecovered)
      return {DossierReading::kRefused, name + " is missing and no copy of it (Dossiers.New, Dossiers.Bak) can be read", {}};
    // The search was given the same image and nothing is read again, so only the copy's name tells
    // the caller where the dossiers came from.
    copy = found.source;
    verdict.kind = DossierReadVerdict::kRead;
  }
  switch (verdict.kind) {
    case DossierReadVerdict::kRead: return {DossierReading::kRead, {}, copy};
    case DossierReadVerdict::kOpenError:
      return {DossierReading::kRefused, name + " cannot be read: " + DosErrorText(verdict.code), {}};
    case DossierReadVerdict::kForeign:
      return {DossierReading::kRefused, name + " is of unknown origin (not a dossier file)", {}};
    // kAbsent cannot arrive here, since the branch above returns or turns it into kRead; kInternal
    // goes on to the refusal below.
    case DossierReadVerdict::kAbsent:
    case DossierReadVerdict::kInternal: break;
  }
  return {DossierReading::kRefused,
          name + " is damaged (a record count out of range, a file cut short or an unsound last record)", {}};
}

}  // namespace vermol::tool
