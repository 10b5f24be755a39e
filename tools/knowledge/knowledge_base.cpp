/*
 * Loads a data directory into memory and projects its remedies onto the factor axes. The page
 * lookup and the matrix loader report absent files through one callback, and the collected list
 * decides whether coordinates are built.
 */
#include "knowledge/knowledge_base.h"

#include <algorithm>

#include "platform/system/posix_file_system.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol::knowledge {

std::vector<int> PagesOfSymptoms(const std::string& directory, MessageSink& messages,
                                 const std::function<void(std::string_view)>& missing) {
  PosixFileSystem files(directory);
  Questionnaire quest;
  ProfileState profile;
  std::vector<int> pages;
  // A questionnaire that cannot be opened loads as an empty one.
  if (LoadQuestionnaire(quest, profile, files, messages, missing) != LoadResult::kLoaded || quest.SymptomCount() == 0)
    return pages;
  // From here on the result has its full size, so an empty one always means the questionnaire gave
  // nothing; symptoms past its end keep page 0.
  pages.assign(kMaxSymptoms + 1, 0);
  for (int s = 1; s <= quest.SymptomCount() && s <= kMaxSymptoms; ++s) pages[static_cast<std::size_t>(s)] = quest.Place(s).page;
  return pages;
}

void LoadKnowledgeBase(const std::string& directory, MessageSink& messages, KnowledgeBase& base) {
  const auto missing = [&](std::string_view name) { base.missingFiles.emplace_back(name); };
  base.pageOfSymptom = PagesOfSymptoms(directory, messages, missing);
  PosixFileSystem files(directory);
  LoadPassageMatrix(base.factors, files, missing);
  LoadMateriaMedicaFile(base.materiaMedica, files, messages);
  // Must follow both loaders that fill the list. Leaving here keeps remedies empty, though pages
  // and materia medica may be loaded.
  if (!base.missingFiles.empty()) return;
  // This count bounds the loop below, so no profile beyond the file's end is read.
  base.factors.remedyCount = std::min<std::int16_t>(RemedyCount(), base.materiaMedica.image.Count());
  base.factors.remedyCoordinates = std::make_unique<RemedyCoordinateTable>();
  BuildRemedyCoordinates(base.factors, base.materiaMedica);
  for (int i = 1; i <= base.factors.remedyCount; ++i)
    base.remedies.push_back(base.materiaMedica.image.Profile(i));
}

}  // namespace vermol::knowledge
