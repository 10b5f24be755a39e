#include "knowledge/classical_cases.h"

#include <algorithm>
#include <set>

#include "analysis/analyse_profile.h"
#include "analysis/projection.h"
#include "knowledge/source_error.h"
#include "knowledge/text_lines.h"
#include "platform/terminal/cp850.h"

namespace vermol::knowledge {

namespace {

// A stored name without the blanks or dots that fill it to 20 characters.
std::string StoredName(const PatientName& name) {
  std::string text(name.begin(), name.end());
  text.erase(text.find_last_not_of(" .") + 1);
  return text;
}

int RemedyNumber(const MateriaMedicaFile& materiaMedica, int remedies, const std::string& name) {
  for (int i = 1; i <= remedies; ++i) {
    PatientName stored;
    SymptomProfile unused;
    GetRemedy(materiaMedica, i, stored, unused);
    if (StoredName(stored) == name) return i;
  }
  return 0;
}

int Place(const SymptomProfile& patient, int remedy, const FactorData& data) {
  const Ranking ranking = RankProfile(patient, data).ranking;
  for (int e = 0; e < ranking.rankedCount; ++e)
    if (ranking.ranked[e].remedy == remedy) return e + 1;
  return 0;
}

void Count(CaseTally& tally, int place) {
  ++tally.cases;
  tally.first += place == 1;
  tally.withinTen += place != 0;
}

}  // namespace

std::vector<RemedySource> LoadClassicalCases(const std::string& path, const SymptomKeys& keys) {
  std::vector<RemedySource> cases;
  ParseMateriaMedicaSource(ReadTextFile(path), path, keys, cases);
  return cases;
}

std::vector<int> SymptomSections(const Questionnaire& quest) {
  std::vector<int> sections(kMaxSymptoms + 1, 0);
  for (int s = 1; s <= quest.SymptomCount(); ++s) sections[static_cast<std::size_t>(s)] = quest.Place(s).item;
  return sections;
}

SymptomProfile WithSectionsAnswered(const SymptomProfile& written, const std::vector<int>& sections) {
  std::set<int> touched;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (written[s] != kUnanswered && sections[static_cast<std::size_t>(s)] != 0)
      touched.insert(sections[static_cast<std::size_t>(s)]);
  SymptomProfile answered = written;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (written[s] == kUnanswered && s != kSymptomLeftOut && touched.count(sections[static_cast<std::size_t>(s)]))
      answered[s] = 0;
  return answered;
}

std::string VariantName(const CaseVariant& variant) {
  const std::string answers = variant.sectionsAnswered ? "pages answered" : "as written";
  if (variant.strongestLeftOut == 0) return answers;
  return std::to_string(variant.strongestLeftOut) + " strongest out, " + answers;
}

std::vector<int> StrongestSymptoms(const RemedySource& source, int count) {
  std::vector<int> present;
  for (int s : source.written)
    if (source.profile[s] > 0) present.push_back(s);
  std::stable_sort(present.begin(), present.end(),
                   [&](int a, int b) { return source.profile[a] > source.profile[b]; });
  present.resize(std::min(present.size(), static_cast<std::size_t>(std::max(count, 0))));
  return present;
}

SymptomProfile CaseProfile(const RemedySource& source, const CaseVariant& variant, const std::vector<int>& sections) {
  const std::vector<int> leftOut = StrongestSymptoms(source, variant.strongestLeftOut);
  SymptomProfile profile = source.profile;
  for (int s : leftOut) profile[s] = kUnanswered;
  if (variant.sectionsAnswered) profile = WithSectionsAnswered(profile, sections);
  // The keynotes left out stay unanswered even on a page walked for the rest: the patient was not
  // asked about them, or does not report them; a 0 would deny the remedy its own keynotes.
  for (int s : leftOut) profile[s] = kUnanswered;
  return profile;
}

int CaseRemedy(const RemedySource& source, const MateriaMedicaFile& materiaMedica, int remedyCount) {
  const int remedy = RemedyNumber(materiaMedica, remedyCount, source.name);
  if (remedy == 0)
    throw SourceError(source.file, source.line, "no remedy " + Cp850ToUtf8(source.name) + " in the materia medica");
  return remedy;
}

ClassicalCaseResults RankClassicalCases(const std::vector<RemedySource>& cases, const MateriaMedicaFile& materiaMedica,
                                        const FactorData& data, const std::vector<int>& sections) {
  ClassicalCaseResults results;
  for (const RemedySource& source : cases) {
    CaseOutcome outcome;
    outcome.source = &source;
    outcome.remedy = CaseRemedy(source, materiaMedica, data.remedyCount);
    for (std::size_t v = 0; v < kCaseVariants.size(); ++v) {
      outcome.place[v] = Place(CaseProfile(source, kCaseVariants[v], sections), outcome.remedy, data);
      Count(results.tally[v], outcome.place[v]);
    }
    results.outcomes.push_back(outcome);
  }
  return results;
}

}  // namespace vermol::knowledge
