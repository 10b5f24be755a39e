#include "knowledge/materia_medica_build.h"

#include "analysis/consistency_rules.h"

namespace vermol::knowledge {

void CompletePictures(std::vector<RemedySource>& remedies) {
  for (RemedySource& remedy : remedies) ApplyConsistencyRules(remedy.profile);
}

RecordFileImage BuildMateriaMedicaImage(const std::vector<RemedySource>& remedies) {
  std::vector<ProfileRecord> records;
  records.reserve(remedies.size());
  for (const RemedySource& remedy : remedies)
    records.push_back(ProfileRecord{MakeName(remedy.name), kBuildStamp, remedy.profile});
  return BuildRecordFileImage(std::move(records));
}

}  // namespace vermol::knowledge
