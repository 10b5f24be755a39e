#pragma once
// The reading steps the dossier and materia medica loaders share. Record files are opened for
// reading and writing, so that a read-only one is refused with code 5 as under DOS.
#include <cstddef>
#include <string_view>

#include "platform/system/file_system.h"
#include "records/record_file_image.h"

namespace vermol {

// Reads the 20-byte header into the start of the image: the first failing code of open and read
// (2 no file, 100 a file shorter than the header). A reader that never writes (the tool's list and
// export) opens with kRead, so that a read-only disk can still be read.
DosError ReadRecordFileHeader(FileSystem& files, std::string_view name, RecordFileImage& image,
                              OpenMode mode = OpenMode::kReadWrite);
// Reads the first `size` bytes of the file into the start of the image; 100 when the file is
// shorter, which means it is damaged.
DosError ReadRecordFileBlock(FileSystem& files, std::string_view name, RecordFileImage& image,
                             std::size_t size, OpenMode mode = OpenMode::kReadWrite);
// Count is 0 to 400.
bool CountInRange(const RecordFileImage& image);
// The last stored record starts with a name character (which also rejects a file cut short).
bool LastRecordIsSound(const RecordFileImage& image);

}  // namespace vermol
