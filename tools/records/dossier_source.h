#pragma once
// The dossiers of a data folder as the program would load them, read without writing anything:
// "Dossiers.Vrm", or, when it is missing or shorter than its header, the copy the program's
// recovery puts back at its next start.
#include <string>
#include <string_view>

#include "platform/system/file_system.h"
#include "records/record_file_image.h"

namespace vermol::tool {

struct DossierReading {
  enum Kind {
    kRead,     // the image holds the dossiers (from `copy` when it is not empty)
    kNone,     // no dossier file and no copy: a new file may be started
    kRefused,  // `problem` says, in words, why they cannot be used
  } kind;
  std::string problem;
  std::string_view copy;
};

DossierReading ReadDossiersAsLoaded(FileSystem& files, RecordFileImage& image);

// A file system status in words: "permission denied", "the disk is full".
std::string DosErrorText(DosError code);

}  // namespace vermol::tool
