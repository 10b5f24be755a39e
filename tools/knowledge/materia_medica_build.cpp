#include "knowledge/materia_medica_build.h"

#include "knowledge/source_error.h"

namespace vermol::knowledge {

RecordFileImage BuildMateriaMedicaImage(const std::vector<RemedySource>& remedies) {
  if (remedies.size() > static_cast<std::size_t>(kMaxRemedies)) {
    const RemedySource& extra = remedies[kMaxRemedies];
    throw SourceError(extra.file, extra.line, "more than 400 remedies; the file holds 400");
  }
  std::vector<ProfileRecord> records;
  records.reserve(remedies.size());
  for (const RemedySource& remedy : remedies)
    records.push_back(ProfileRecord{MakeName(remedy.name), kBuildStamp, remedy.profile});
  return BuildRecordFileImage(std::move(records));
}

}  // namespace vermol::knowledge
