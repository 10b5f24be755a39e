#pragma once
// The dossier file "Dossiers.Vrm": up to 400 named patient records and the pending record 0, kept
// in memory for the run and rewritten as a whole by the safe save. Unless loading succeeded the
// file is unmanaged and never written.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/system/file_system.h"
#include "platform/system/message_sink.h"
#include "records/record_file_image.h"
#include "records/safe_save.h"
#include "vocabulary/current_patient.h"
#include "vocabulary/patient_name.h"
#include "vocabulary/symptom_profile.h"

namespace vermol {

inline constexpr std::string_view kDossierFileName = "Dossiers.Vrm";
inline constexpr std::string_view kDossierBackupName = "Dossiers.Bak";
inline constexpr std::string_view kDossierNewName = "Dossiers.New";
inline constexpr std::string_view kDiscardedBackupName = "Effacez.moi";

struct DossierFile {
  RecordFileImage image;
  bool managed = false;
  bool changed = false;  // the image differs from the file on disk
  LetterIndex letterIndex{};
  // Held from loading to release, so that a second copy of the program leaves the file alone.
  FileSystem::Handle lock = FileSystem::kNoLock;
  // Called with true before a run-time save writes and with false after it (the application shows
  // the saving hint meanwhile).
  std::function<void(bool saving)> onSaving;
  // What the last run-time save met (kNone when it saved); with `changed`, why the image is not
  // on disk.
  SaveFailure lastFailure{SaveFailure::kNone};
};

// Loads, checks, converts (1.7 layout) or creates the file, recovers a lost one from
// "Dossiers.New" or "Dossiers.Bak", and rewrites it at once with the safe save; managed on success.
void LoadDossierFile(DossierFile& file, FileSystem& files, MessageSink& messages);
// Frees the image and gives up the lock; writes nothing.
void ReleaseDossierFile(DossierFile& file, FileSystem& files);
// Record 0; a first name byte of 64 means no pending patient (also when the resume position is
// outside 1..278, and then only that byte is set).
void ReadPendingPatient(const DossierFile& file, PatientName& name, SymptomProfile& profile,
                        std::int16_t& position);
// Copies the current patient into record 0 when the profile changed.
void PackCurrentPatient(DossierFile& file, const CurrentPatientSource& patient);
// The run-time safe save, when managed and changed; silent. What failed, if anything (kNone also
// when there was nothing to save); the file then stays changed, for the next save, unless the new
// file is in place and only the directory's flush failed (kSyncDirectory).
SaveFailure SaveDossierFile(DossierFile& file, FileSystem& files);
void SaveCurrentPatient(DossierFile& file, const CurrentPatientSource& patient, FileSystem& files);
// Packs the current patient, lets the naming dialog store it (true when it went into a dossier),
// then saves. A dossier the disk did not take is not kept: the case stays pending, and one
// message says so. True when a dossier was stored and is on the disk.
bool StoreCurrentPatient(DossierFile& file, const CurrentPatientSource& patient, FileSystem& files,
                         const std::function<bool()>& storeUnderName, MessageSink& messages);
void BuildLetterIndex(DossierFile& file);
// "Erreur No" and the code right-aligned in three characters, "sur le fichier" and the name.
void ShowFileError(MessageSink& messages, DosError code, std::string_view fileName);

}  // namespace vermol
