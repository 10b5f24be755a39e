/*
 * Counts for each symptom how many remedy profiles grade it above 0, and words the cases of none
 * and one as warnings. FindThinSymptoms gathers them and ThinSymptomWarnings turns its result into
 * text.
 */
#include "knowledge/symptom_use.h"

#include "analysis/projection.h"
#include "platform/terminal/cp850.h"

namespace vermol::knowledge {

namespace {

// The map is keyed the other way round, so this scans it; a symptom without a key is named by its
// number.
std::string KeyOf(int symptom, const SymptomKeys& keys) {
  for (const auto& [key, number] : keys.numberOfKey)
    if (number == symptom) return key;
  return std::to_string(symptom);
}

}  // namespace

ThinSymptoms FindThinSymptoms(const std::vector<RemedySource>& remedies) {
  ThinSymptoms thin;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (s == kSymptomLeftOut) continue;
    const RemedySource* only = nullptr;
    int having = 0;
    for (const RemedySource& remedy : remedies) {
      // The pointer is set at the first remedy found and is used only when the count stays 1.
      if (remedy.profile[s] > 0 && ++having == 1) only = &remedy;
    }
    if (having == 0) thin.unused.push_back(s);
    if (having == 1) thin.single.emplace_back(s, only->name);
  }
  return thin;
}

std::vector<std::string> ThinSymptomWarnings(const ThinSymptoms& thin, const SymptomKeys& keys) {
  std::vector<std::string> lines;
  // An empty list adds no line, so the result holds zero to two lines.
  if (!thin.unused.empty()) {
    std::string line = "symptoms graded in no picture (" + std::to_string(thin.unused.size()) +
                       "), so answering them changes no result:";
    for (int s : thin.unused) line += " " + KeyOf(s, keys);
    lines.push_back(line);
  }
  if (!thin.single.empty()) {
    std::string line = "symptoms that only one picture has (" + std::to_string(thin.single.size()) + "):";
    for (const auto& [s, remedy] : thin.single) line += " " + KeyOf(s, keys) + " (" + Cp850ToUtf8(remedy) + ")";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace vermol::knowledge
