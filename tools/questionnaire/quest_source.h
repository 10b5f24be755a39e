#pragma once
// The editable sources of the bundled questionnaire and index (UTF-8) and what they become: the
// cp850 files the program reads. Faults are reported as knowledge::SourceError ("file:line: ...").
#include <string>
#include <vector>

namespace vermol::quest {

struct SymptomEntry {
  int number = 0;
  std::string key;
  std::string text;  // cp850
};

// data/symptoms.tsv: number, key, Spanish text, English gloss; numbers 1, 2, 3 ... in order.
std::vector<SymptomEntry> LoadSymptomTable(const std::string& path);

// The questionnaire lines (cp850) of a source: '#' lines are comments, "@key" is the symptom line
// of that key, in the order of the table, every symptom once; anything else is copied.
std::vector<std::string> BuildQuestionnaireLines(const std::string& sourcePath,
                                                 const std::vector<SymptomEntry>& symptoms);

// The lines as a DOS text file (CR LF).
std::string DosText(const std::vector<std::string>& lines);

// Loads the texts as the program does and throws std::runtime_error with the reason when a message
// is shown, the questionnaire is not the expected 30 pages, 28 items and every symptom, a page is
// longer than its window shows, or a page cannot be reached from the menus.
void CheckQuestionnaire(const std::string& questText, const std::string& indexText, int symptomCount);

}  // namespace vermol::quest
