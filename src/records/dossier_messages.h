#pragma once
// The texts the dossier file shows (message lines separated by 13, centred lines start with 3).
#include <string>
#include <string_view>

#include "platform/system/message_sink.h"
#include "records/safe_save.h"

namespace vermol::dossier_text {

inline constexpr std::uint16_t kErrorOptions = msg::kError | msg::kCancelButton;     // 0801h
inline constexpr std::uint16_t kWarningOptions = msg::kAttention | msg::kOkButton;  // 0400h

// First lines of the warnings that leave the file unmanaged.
inline constexpr std::string_view kFileProtected = "Le fichier Dossiers.Vrm est protege en ecriture.";
inline constexpr std::string_view kBackupProtected = "Le fichier Dossiers.Bak est protege en ecriture.";
inline constexpr std::string_view kNewFileProtected = "Le fichier Dossiers.New est protege en ecriture.";
inline constexpr std::string_view kDiskProtected = "La disquette est protegee contre l'ecriture.";
inline constexpr std::string_view kDiskFull = "La disque est trop plein.";
inline constexpr std::string_view kInUse = "Le fichier Dossiers.Vrm est deja ouvert ailleurs.";
inline constexpr std::string_view kMissingUnreadable = "Dossiers.Vrm manque et ses copies sont illisibles.";
inline constexpr std::string_view kFileIsLink = "Le fichier Dossiers.Vrm est un lien symbolique.";

// A save the user asked for that did not reach the disk: the first line, then why.
inline constexpr std::string_view kCaseNotStored = "Le dossier n'a pas ete range.";
inline constexpr std::string_view kCaseStaysPending = "Le cas reste en attente.";
inline constexpr std::string_view kDeletionNotStored = "La suppression n'a pas ete enregistree.";
// The new file took the place of the old one, but the disk did not confirm the directory.
inline constexpr std::string_view kCaseStoredUnflushed = "Le dossier est range, sans confirmation du disque.";
inline constexpr std::string_view kDeletionStoredUnflushed = "La suppression est enregistree, sans confirmation.";

inline constexpr std::string_view kInternalError = "Fichier \"Dossiers\" :\r\x03" "Erreur interne.";
inline constexpr std::string_view kForeignFile = "Fichier Dossiers.Vrm :\r\x03origine inconnue.";

// The first line, centred, and the two centred lines about managing the file.
std::string Warning(std::string_view firstLine);
// "Le fichier Dossiers.Vrm manquait." (or "... etait incomplet.") and where the dossiers came from.
std::string Recovered(bool wasMissing, std::string_view source);
// Leaving while the last save failed: what is lost, why, and the question. Oui, the button Enter
// presses, stays; only Non leaves.
inline constexpr std::string_view kChangesNotStored = "Les derniers changements n'ont pas ete enregistres.";
inline constexpr std::string_view kStayQuestion = "Rester ? (Non : quitter et les perdre)";
// Why a save failed, one line: "La disque est trop plein." or the error number and the file.
std::string SaveFailureReason(const SaveFailure& failure);
// An unfinished first save was kept aside under `keptAs`, and a new file begins.
std::string KeptAside(std::string_view keptAs);
// The first line, the reason of the failed save and the last line (when there is one), centred.
std::string NotSaved(std::string_view firstLine, const SaveFailure& failure, std::string_view lastLine = {});

}  // namespace vermol::dossier_text
