#pragma once
// The questionnaire, materia medica and factor matrix of a data directory, loaded the way the
// program loads them, with the remedies' coordinates projected in memory (no cache file is written).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/factor_data.h"
#include "platform/system/message_sink.h"
#include "records/materia_medica_file.h"

namespace vermol::knowledge {

struct KnowledgeBase {
  MateriaMedicaFile materiaMedica;
  FactorData factors;
  std::vector<SymptomProfile> remedies;  // remedies 1..factors.remedyCount
  std::vector<int> pageOfSymptom;        // by symptom number (element 0 unused): its page, 0 when none
  std::vector<std::string> missingFiles;
};

// The page of every symptom (element 0 unused; 0 for a symptom on no page) of the questionnaire
// in `directory`; empty when it cannot be read. Messages go to `messages`, missing files to `missing`.
std::vector<int> PagesOfSymptoms(const std::string& directory, MessageSink& messages,
                                 const std::function<void(std::string_view)>& missing);

// The loaders' messages go to `messages`. The remedies compared are the first 398, or all of a
// smaller file. Without "Passage7.Dta" or the questionnaire (listed in missingFiles) no coordinates
// are projected; a malformed questionnaire leaves pageOfSymptom empty.
void LoadKnowledgeBase(const std::string& directory, MessageSink& messages, KnowledgeBase& base);

}  // namespace vermol::knowledge
