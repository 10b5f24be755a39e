#pragma once
// Small questionnaires built line by line, and a loader call that ties them to a sink that records
// every message.
#include <string>
#include <vector>

#include "message_sink_doubles.h"
#include "platform/system/memory_file_system.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol::testing {

using test::RecordingSink;

// A symptom line: 'S', the text, blanks up to column 71 and '=' in column 72.
inline std::string Sym(const std::string& text) {
  std::string line = "S " + text;
  line.resize(71, ' ');
  return line + "=";
}

// Page 1 (lines 1-3), the main menu page 2 (lines 4-9, items 1-4 naming pages 3-6), the sub-menus
// 3 to 6 (lines 10-21, sub-items 5-8 naming pages 7-10), the symptom pages 7 to 10 (lines 22-37,
// two symptoms each on their third and fourth lines), then extra symptom pages of the same shape,
// and a closing line that belongs to no page.
inline std::vector<std::string> MinimalQuest(int extraSymptomPages = 0) {
  std::vector<std::string> lines = {"P Apertura", " segunda linea", " texto",
                                    "P Menu principal", " elija", "  C Uno >3", "  C Dos >4",
                                    "  C Tres >5", "  C Cuatro >6"};
  for (int sub = 0; sub < 4; ++sub) {
    lines.push_back("P Submenu " + std::to_string(sub + 1));
    lines.push_back(" elija");
    lines.push_back("  M Apartado >" + std::to_string(7 + sub));
  }
  int symptom = 0;
  for (int page = 7; page < 11 + extraSymptomPages; ++page) {
    lines.push_back("P Sintomas de la pagina " + std::to_string(page));
    lines.push_back(" grado 0 a 9");
    lines.push_back(Sym("sintoma " + std::to_string(++symptom)));
    lines.push_back(Sym("sintoma " + std::to_string(++symptom)));
  }
  lines.push_back("fin");
  return lines;
}

inline std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

struct Loaded {
  Questionnaire quest;
  ProfileState profile;
  RecordingSink sink;
  std::vector<std::string> missing;
  LoadResult result = LoadResult::kLoaded;
};

// Loads the two texts; an absent one (nullptr) is a missing file.
inline void Load(Loaded& out, const std::string* questText, const std::string* indexText) {
  MemoryFileSystem files;
  if (questText) files.Put("QUEST-es.Txt", *questText);
  if (indexText) files.Put("INDEX-es.Txt", *indexText);
  out.result = LoadQuestionnaire(out.quest, out.profile, files, out.sink,
                                 [&](std::string_view name) { out.missing.emplace_back(name); });
}

}  // namespace vermol::testing
