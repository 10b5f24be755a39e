/*
 * Builds the French texts shown when the dossier file cannot be loaded or saved, or was recovered
 * from a copy. The text builders only return strings; ShowFileError alone hands one to a message
 * sink. NotSaved takes its middle line from SaveFailureReason, which falls back on the error
 * number and the file that the failed step worked on.
 */
#include "records/dossier_messages.h"

#include "records/dossier_file.h"

namespace vermol {

namespace {

// "Erreur No" and the code right-aligned in three characters.
std::string ErrorNumber(DosError code) {
  std::string number = std::to_string(code);
  // Code 5 gets two spaces before its digit; the size test keeps the unsigned 3 - size from
  // wrapping for longer numbers.
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  return "Erreur No" + number;
}

std::string_view FileOfStep(SaveFailure::Step step) {
  switch (step) {
    case SaveFailure::kRemoveBackup: return kDossierBackupName;
    case SaveFailure::kReplace:
    case SaveFailure::kSyncDirectory: return kDossierFileName;
    default: return kDossierNewName;
  }
}

}  // namespace

namespace dossier_text {

std::string SaveFailureReason(const SaveFailure& failure) {
  if (failure.code == dos::kDiskFull) return std::string(kDiskFull);
  if (failure.code == dos::kWriteProtected) return std::string(kDiskProtected);
  // Access denied reads as write protection only while the new file is being created; at other
  // steps it falls through to the number and file name.
  if (failure.code == dos::kAccessDenied && failure.step == SaveFailure::kCreate) return std::string(kNewFileProtected);
  return ErrorNumber(failure.code) + " sur le fichier \"" + std::string(FileOfStep(failure.step)) + "\"";
}

std::string Warning(std::string_view firstLine) {
  // The literal is split before "des" because d and e are hex digits and would be absorbed into
  // the \x03 escape.
  return "\x03" + std::string(firstLine) +
         "\r\x03Il sera impossible de gerer le fichier\r\x03" "des dossiers (Dossiers.Vrm) ";
}

std::string Recovered(bool wasMissing, std::string_view source) {
  return std::string(wasMissing ? "\x03Le fichier Dossiers.Vrm manquait."
                                : "\x03Le fichier Dossiers.Vrm etait incomplet.") +
         "\r\x03Les dossiers ont ete repris de " + std::string(source) + ".";
}

std::string KeptAside(std::string_view keptAs) {
  return "\x03Le fichier Dossiers.New etait incomplet.\r\x03Garde sous le nom " + std::string(keptAs) +
         ".\r\x03Un nouveau fichier Dossiers.Vrm est commence.";
}

std::string NotSaved(std::string_view firstLine, const SaveFailure& failure, std::string_view lastLine) {
  std::string text = "\x03" + std::string(firstLine) + "\r\x03" + SaveFailureReason(failure);
  if (!lastLine.empty()) text += "\r\x03" + std::string(lastLine);
  return text;
}

}  // namespace dossier_text

void ShowFileError(MessageSink& messages, DosError code, std::string_view fileName) {
  messages.Show("\x03" + ErrorNumber(code) + "\r\x03sur le fichier \"" + std::string(fileName) + "\"",
                dossier_text::kErrorOptions);
}

}  // namespace vermol
