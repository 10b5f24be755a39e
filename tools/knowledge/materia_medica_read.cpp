#include "knowledge/materia_medica_read.h"

#include <algorithm>
#include <stdexcept>

#include "knowledge/binary_file.h"

namespace vermol::knowledge {

RecordFileImage ReadMateriaMedicaImage(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBinaryFile(path);
  RecordFileImage image;
  if (bytes.size() != kRecordFileSize) throw std::runtime_error(path + ": not a 65383-byte record file");
  std::copy(bytes.begin(), bytes.end(), image.Data().begin());
  if (image.Version().empty() || image.Version().front() != '2')
    throw std::runtime_error(path + ": not a current-layout record file");
  if (image.Count() < 0 || image.Count() > kMaxRecords) throw std::runtime_error(path + ": bad record count");
  return image;
}

std::vector<ProfileRecord> StoredRemedies(const RecordFileImage& image) {
  std::vector<ProfileRecord> remedies;
  for (int i = 1; i <= image.Count(); ++i) remedies.push_back(image.GetRecord(i));
  return remedies;
}

}  // namespace vermol::knowledge
