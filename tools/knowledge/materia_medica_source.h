#pragma once
// The editable source of the sample materia medica: UTF-8 text files in which "= NAME" starts a
// remedy and the following SYMPTOM:GRADE tokens give its picture (see data/materia_medica/README.md).
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/symptom_keys.h"
#include "records/record_file_image.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

struct RemedySource {
  std::string name;  // cp850, upper case, 1..20 characters
  SymptomProfile profile;
  std::string file;
  int line = 0;  // of the "= NAME" line
  std::vector<int> written;  // the symptoms graded, in the order written
};

// Parses one source text; remedies are appended in source order. Throws SourceError.
void ParseMateriaMedicaSource(std::string_view text, const std::string& fileName, const SymptomKeys& keys,
                              std::vector<RemedySource>& remedies);
// All files in order, then the checks across files (duplicate names, at most 400 remedies).
std::vector<RemedySource> LoadMateriaMedicaSources(const std::vector<std::string>& paths,
                                                   const SymptomKeys& keys);

}  // namespace vermol::knowledge
