#pragma once
// Start-up never begins an empty dossier file over a lost one: when "Dossiers.Vrm" is missing or
// shorter than its header, the newest complete copy ("Dossiers.New", then "Dossiers.Bak") is put
// back under its name, without copying, before the file is loaded as usual.
#include <string>
#include <string_view>

#include "platform/system/file_system.h"
#include "records/record_file_image.h"

namespace vermol {

struct DossierRecovery {
  enum Kind {
    kNothingToRecover,  // no copy holds dossiers: a new file may be started
    kRecovered,         // `source` is "Dossiers.Vrm" again
    kUnreadable,        // a copy exists but none can be used: nothing may be written
    kFailed,            // the copy could not be put back (`code`)
    // No "Dossiers.Vrm" (or one shorter than its header, which holds no dossier either), no
    // "Dossiers.Bak" and a "Dossiers.New" that cannot be read: a first save
    // that never finished. It holds no dossier that was ever stored, yet it is never deleted: the
    // recovery renames it `keptAs`, and a new file may be started.
    kUnfinishedFirstSave,
  } kind;
  std::string_view source{};
  DosError code = dos::kOk;
  std::string keptAs{};
};

// lostCode: how "Dossiers.Vrm" was found lost, 2 (missing) or 100 (shorter than its header).
DossierRecovery RecoverLostDossierFile(FileSystem& files, DosError lostCode);
// The copy the recovery would put back, read into `image`: kRecovered names it in `source`;
// otherwise kNothingToRecover, kUnreadable or kUnfinishedFirstSave (`keptAs` empty). Nothing is
// written; `mode` opens the copies (kRead for a reader that never writes).
DossierRecovery FindRecoveryCopy(FileSystem& files, RecordFileImage& image, OpenMode mode = OpenMode::kReadWrite);

}  // namespace vermol
