#pragma once
// Rewriting the dossier file so that no crash or power cut can leave it without a complete copy:
// the new image is written to "Dossiers.New" and flushed; the old backup goes away through the
// name "Effacez.moi"; the current file becomes the backup through a second name; the new file then
// replaces "Dossiers.Vrm" in one atomic step and the directory is flushed.
#include "platform/file_system.h"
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

// With backupMustGo, a failure to remove the old backup stops the save (the load-time rule) and the
// new file is erased again; otherwise the save goes on and keeps the older backup.
SaveFailure SafeSaveDossierFile(const RecordFileImage& image, FileSystem& files, bool backupMustGo);

// Opens "Dossiers.Bak", and if it is there renames it "Effacez.moi" and erases that: the code of
// the open, or of the rename (0 removed, 2 there was none).
DosError RemoveOldBackup(FileSystem& files);

}  // namespace vermol
