#pragma once
// The remedies of a built materia medica file, read for the tools.
#include <string>
#include <vector>

#include "records/record_file_image.h"

namespace vermol::knowledge {

// Throws std::runtime_error naming the file when it is not a current-layout record file.
RecordFileImage ReadMateriaMedicaImage(const std::string& path);
// Records 1 to Count.
std::vector<ProfileRecord> StoredRemedies(const RecordFileImage& image);

}  // namespace vermol::knowledge
