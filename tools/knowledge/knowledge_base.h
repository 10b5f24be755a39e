#pragma once
// The materia medica and factor matrix of a data directory, loaded the way the program loads them,
// with the remedies' coordinates projected in memory (no cache file is written).
#include <string>
#include <vector>

#include "analysis/factor_data.h"
#include "platform/message_sink.h"
#include "records/materia_medica_file.h"

namespace vermol::knowledge {

struct KnowledgeBase {
  MateriaMedicaFile materiaMedica;
  FactorData factors;
  std::vector<SymptomProfile> remedies;  // remedies 1..factors.remedyCount
  std::vector<std::string> missingFiles;
};

// The loaders' messages go to `messages`. The remedies compared are the first 398, or all of a
// smaller file. Without "Passage7.Dta" (listed in missingFiles) no coordinates are projected.
void LoadKnowledgeBase(const std::string& directory, MessageSink& messages, KnowledgeBase& base);

}  // namespace vermol::knowledge
