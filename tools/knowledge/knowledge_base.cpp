#include "knowledge/knowledge_base.h"

#include <algorithm>

#include "platform/posix_file_system.h"

namespace vermol::knowledge {

void LoadKnowledgeBase(const std::string& directory, MessageSink& messages, KnowledgeBase& base) {
  PosixFileSystem files(directory);
  LoadPassageMatrix(base.factors, files,
                    [&](std::string_view name) { base.missingFiles.emplace_back(name); });
  LoadMateriaMedicaFile(base.materiaMedica, files, messages);
  if (!base.missingFiles.empty()) return;
  base.factors.remedyCount = std::min<std::int16_t>(RemedyCount(), base.materiaMedica.image.Count());
  base.factors.remedyCoordinates = std::make_unique<RemedyCoordinateTable>();
  BuildRemedyCoordinates(base.factors, base.materiaMedica);
  for (int i = 1; i <= base.factors.remedyCount; ++i)
    base.remedies.push_back(base.materiaMedica.image.Profile(i));
}

}  // namespace vermol::knowledge
