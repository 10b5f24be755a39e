#pragma once
// Rewriting the dossier file so that no crash or power cut can leave it without a complete copy:
// the new image is written to "Dossiers.New" and flushed; the old backup goes away through the
// name "Effacez.moi"; the current file becomes the backup through a second name; the new file then
// replaces "Dossiers.Vrm" in one atomic step and the directory is flushed.
#include "platform/system/file_system.h"
#include "records/record_file_image.h"

namespace vermol {

struct SaveFailure {
  enum Step {
    kNone,          // saved
    kCreate,        // "Dossiers.New" could not be created
    kWrite,         // ... written, flushed or closed
    kRemoveBackup,  // the old backup could not be removed (a stop only when asked for)
    kReplace,       // "Dossiers.New" could not take the place of "Dossiers.Vrm"
    kSyncDirectory, // the directory could not be flushed after the replacement
  } step;
  DosError code = dos::kOk;
};

enum class OldBackup {
  kMustGo,   // at start-up: a failure to remove it stops the save, and the new file is erased again
  kMayStay,  // at run time: a failure to remove it is silent, and it stays as the backup
  kKeep,     // a new file starts: "Dossiers.Vrm" held no dossier, so the backup is all there is
};
SaveFailure SafeSaveDossierFile(const RecordFileImage& image, FileSystem& files, OldBackup oldBackup);

// Opens "Dossiers.Bak", and if it is there renames it "Effacez.moi" and erases that: the code of
// the open, or of the rename (0 removed, 2 there was none).
DosError RemoveOldBackup(FileSystem& files);

}  // namespace vermol
