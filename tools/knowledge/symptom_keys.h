#pragma once
// The symptom table of the sample data (data/symptoms.tsv: number, key, Spanish text, English gloss,
// tab-separated): the knowledge-base sources name symptoms by its keys.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vermol::knowledge {

struct SymptomKeys {
  std::map<std::string, int, std::less<>> numberOfKey;

  // The symptom number of a key, or of a decimal number 1..278; nullopt when neither.
  std::optional<int> Find(std::string_view symptom) const;
};

// Throws SourceError for a malformed line, a number outside 1..278 or a key given twice. A first
// line whose number field is not a number is a header and skipped.
SymptomKeys LoadSymptomKeys(const std::string& path);
SymptomKeys ParseSymptomKeys(std::string_view text, const std::string& fileName);

}  // namespace vermol::knowledge
