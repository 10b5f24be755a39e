/*
 * Reads the leading bytes of a record file into an image and offers two checks on what arrived.
 */
#include "records/record_file_reader.h"

namespace vermol {

DosError ReadRecordFileBlock(FileSystem& files, std::string_view name, RecordFileImage& image,
                             std::size_t size, OpenMode mode) {
  FileSystem::Handle handle = -1;
  // A failed open returns before there is a handle to close.
  if (const DosError code = files.Open(name, mode, handle)) return code;
  const DosError code = files.Read(handle, image.Data().first(size));
  files.Close(handle);  // nothing was written: a failing close loses nothing
  return code;
}

DosError ReadRecordFileHeader(FileSystem& files, std::string_view name, RecordFileImage& image, OpenMode mode) {
  return ReadRecordFileBlock(files, name, image, kHeaderSize, mode);
}

bool CountInRange(const RecordFileImage& image) {
  return image.Count() >= 0 && image.Count() <= kMaxRecords;
}

// CountInRange must have passed first: a count above 400 is no valid record number and would throw
// here. An empty file passes.
bool LastRecordIsSound(const RecordFileImage& image) {
  return image.Count() <= 0 || IsRecordNameCharacter(image.FirstNameByte(image.Count()));
}

}  // namespace vermol
