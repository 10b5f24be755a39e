#pragma once
// Reading and checking a dossier file into an image, converting the 1.7 layout, without any
// message: the loader turns the verdict into one, and recovery checks candidates with it.
#include <string_view>

#include "platform/system/file_system.h"
#include "records/record_file_image.h"

namespace vermol {

struct DossierReadVerdict {
  enum Kind {
    kRead,      // the image holds the file, in the current layout
    kAbsent,    // no file, or one shorter than its header (code 2 or 100)
    kOpenError, // an open or a read failed with `code` (not for want of bytes)
    kInternal,  // Count out of range, a file cut short or an unsound last record
    kForeign,   // a version that starts neither with "2" nor with "1.7"
  } kind;
  DosError code = dos::kOk;
};

DossierReadVerdict ReadDossierImage(FileSystem& files, std::string_view name, RecordFileImage& image,
                                    OpenMode mode = OpenMode::kReadWrite);

}  // namespace vermol
