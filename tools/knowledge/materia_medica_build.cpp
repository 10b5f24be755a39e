#include "knowledge/materia_medica_build.h"

#include "analysis/consistency_rules.h"
#include "analysis/projection.h"

namespace vermol::knowledge {

void CompletePictures(std::vector<RemedySource>& remedies) {
  for (RemedySource& remedy : remedies) ApplyConsistencyRules(remedy.profile);
}

void MarkUnlistedAbsent(std::vector<RemedySource>& remedies) {
  for (RemedySource& remedy : remedies)
    for (int s = 1; s <= kMaxSymptoms; ++s)
      if (s != kSymptomLeftOut && remedy.profile[s] < 0) remedy.profile[s] = 0;
}

namespace {

// Remedy names are stored blank-padded: the result listing shows all 20 characters, and a name
// taken as the current patient is trimmed to the dotted form by the name page anyway.
PatientName BlankPaddedName(const std::string& text) {
  PatientName name;
  name.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < name.size(); ++i) name[i] = text[i];
  return name;
}

}  // namespace

RecordFileImage BuildMateriaMedicaImage(const std::vector<RemedySource>& remedies) {
  std::vector<ProfileRecord> records;
  records.reserve(remedies.size());
  for (const RemedySource& remedy : remedies)
    records.push_back(ProfileRecord{BlankPaddedName(remedy.name), kBuildStamp, remedy.profile});
  return BuildRecordFileImage(std::move(records));
}

}  // namespace vermol::knowledge
