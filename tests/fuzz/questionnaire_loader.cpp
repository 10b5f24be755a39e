// The questionnaire and the index as arbitrary bytes (the input split at its first NUL byte), loaded
// the way the program loads them: no crash, and a questionnaire that loads leads every screen only
// to pages, items, symptoms and index lines that exist.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "message_sink_doubles.h"
#include "platform/system/memory_file_system.h"
#include "questionnaire/questionnaire_file.h"

namespace {

using namespace vermol;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckTables(const Questionnaire& quest, const ProfileState& profile) {
  const int pages = quest.PageCount();
  Check(profile.symptomCount == quest.SymptomCount() && quest.SymptomCount() <= kMaxSymptoms);
  Check(pages <= kMaxQuestPages && quest.ItemCount() <= kMaxQuestItems && quest.LineCount() <= kMaxQuestLines);
  for (int i = 1; i <= quest.ItemCount(); ++i) {
    const QuestItem& item = quest.Item(i);
    if (i <= kTopLevelItems) {
      Check(item.targetPage >= 3 && item.targetPage <= 6 && item.targetPage <= pages);
    } else {
      Check(item.targetPage >= 7 && item.targetPage <= pages && item.parent <= kTopLevelItems);
    }
  }
  for (int s = 1; s <= quest.SymptomCount(); ++s) {
    const int line = quest.SymptomLine(s);
    Check(line >= 1 && line <= quest.LineCount() && quest.Line(line).symptom == s);
    Check(quest.Place(s).page >= 7 && quest.Place(s).page <= pages);
  }
  for (int n = 1; n <= quest.LineCount(); ++n) {
    const std::size_t length = quest.Line(n).text.size();
    Check(length >= 1 && length <= static_cast<std::size_t>(kQuestLineWidth));
  }
  const int highest = quest.SymptomCount() > 0 ? quest.SymptomCount() : kMaxSymptoms;
  for (int n = 1; n <= quest.IndexLineCount(); ++n) {
    Check(quest.IndexLine(n).symptom <= highest && quest.IndexLine(n).text.size() <= kIndexLineWidth);
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const int start = quest.IndexLetterStart(letter);
    Check(start >= 1 && start <= std::max(1, quest.IndexLineCount()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  MemoryFileSystem files;
  files.Put("QUEST-es.Txt", input.substr(0, split));
  if (split != std::string::npos) files.Put("INDEX-es.Txt", input.substr(split + 1));
  Questionnaire quest;
  ProfileState profile;
  test::RecordingSink sink;
  const LoadResult result = LoadQuestionnaire(quest, profile, files, sink, [](std::string_view) {});
  if (result == LoadResult::kAnomaly) {
    Check(quest.anomaly.number >= 1 && quest.anomaly.number <= 13);
  } else {
    CheckTables(quest, profile);
  }
  ReleaseQuestionnaire(quest);
  return 0;
}
