/*
 * Reads the symptom table into a map from key to number and looks symptoms up in it. Loading reads
 * the file whole and hands it to the parser, which uses the first two fields of a row and ignores
 * the rest.
 */
#include "knowledge/symptom_keys.h"

#include "knowledge/source_error.h"
#include "knowledge/text_lines.h"
#include "vocabulary/symptom_profile.h"

namespace vermol::knowledge {

std::optional<int> SymptomKeys::Find(std::string_view symptom) const {
  const int number = ParseDecimal(symptom);
  if (number >= 1 && number <= kMaxSymptoms) return number;
  // A number out of range, such as 0 or 279, ends here and is not tried as a key. ParseDecimal
  // gives -1 for anything but one to six digits, and that goes on to the map.
  if (number >= 0) return std::nullopt;
  const auto found = numberOfKey.find(symptom);
  if (found == numberOfKey.end()) return std::nullopt;
  return found->second;
}

SymptomKeys ParseSymptomKeys(std::string_view text, const std::string& fileName) {
  SymptomKeys keys;
  int lineNumber = 0;
  bool first = true;
  for (std::string_view line : SplitLines(text)) {
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const auto fields = SplitFields(line, '\t');
    const int number = ParseDecimal(fields[0]);
    // Only the first line that is neither blank nor a comment can be a header; after it, a row
    // without a number is an error.
    if (number < 0 && first) {
      first = false;
      continue;
    }
    first = false;
    if (fields.size() < 2 || fields[1].empty())
      throw SourceError(fileName, lineNumber, "expected NUMBER<tab>KEY<tab>TEXT<tab>GLOSS");
    if (number < 1 || number > kMaxSymptoms)
      throw SourceError(fileName, lineNumber, "symptom number must be 1 to 278");
    if (!keys.numberOfKey.emplace(std::string(fields[1]), number).second)
      throw SourceError(fileName, lineNumber, "symptom key '" + std::string(fields[1]) + "' given twice");
  }
  return keys;
}

SymptomKeys LoadSymptomKeys(const std::string& path) { return ParseSymptomKeys(ReadTextFile(path), path); }

}  // namespace vermol::knowledge
