#pragma once
// Classical cases: for a remedy, the keynotes the classical materia medica gives it, written
// independently of the pictures of the materia medica (same source format: "= REMEDY", then
// SYMPTOM:GRADE). Each case is analysed as a patient as written, and with the other symptoms of
// the questionnaire pages it touches answered 0, as a practitioner who went through those pages
// would leave them; both also without the case's two or three strongest symptoms, as a patient
// who does not report the keynotes. Where the method and the pictures are sound, the case's
// remedy comes first.
#include <array>
#include <string>
#include <vector>

#include "analysis/factor_data.h"
#include "knowledge/materia_medica_source.h"
#include "questionnaire/questionnaire_file.h"
#include "records/materia_medica_file.h"

namespace vermol::knowledge {

// Throws SourceError for a fault in the file, as the materia medica sources do.
std::vector<RemedySource> LoadClassicalCases(const std::string& path, const SymptomKeys& keys);

// For symptom s (index s, 1..278) the questionnaire section item that holds it, 0 when none.
std::vector<int> SymptomSections(const Questionnaire& quest);

// The case with every other symptom of the sections it grades answered 0 (symptom 14, a patient
// datum, left as it is).
SymptomProfile WithSectionsAnswered(const SymptomProfile& written, const std::vector<int>& sections);

// How a case is put to the analysis: without none, two or three of its strongest symptoms, each
// as written or with the rest of the sections it still touches answered 0.
struct CaseVariant {
  int strongestLeftOut = 0;
  bool sectionsAnswered = false;
};
inline constexpr std::array<CaseVariant, 6> kCaseVariants = {
    {{0, false}, {0, true}, {2, false}, {2, true}, {3, false}, {3, true}}};
inline constexpr std::size_t kAsWritten = 0, kSectionsAnswered = 1;  // in kCaseVariants
// "as written", "pages answered", "2 strongest out, as written", ...
std::string VariantName(const CaseVariant& variant);

// The case's `count` strongest present symptoms: the highest grades first, equal grades in the
// order written. All of them when it has fewer.
std::vector<int> StrongestSymptoms(const RemedySource& source, int count);

// The case as the variant puts it, `sections` as for WithSectionsAnswered.
SymptomProfile CaseProfile(const RemedySource& source, const CaseVariant& variant, const std::vector<int>& sections);

struct CaseOutcome {
  const RemedySource* source = nullptr;
  int remedy = 0;  // its number in the materia medica
  // By variant: 1..10 in the analysis' list, 0 when not among the ten.
  std::array<int, kCaseVariants.size()> place{};
};

struct CaseTally {
  int cases = 0, first = 0, withinTen = 0;
};

struct ClassicalCaseResults {
  std::vector<CaseOutcome> outcomes;  // in the order of the cases
  std::array<CaseTally, kCaseVariants.size()> tally;  // by variant
};

// The number of the case's remedy among the first `remedyCount` of the materia medica; a case
// whose remedy it does not hold throws SourceError at its line.
int CaseRemedy(const RemedySource& source, const MateriaMedicaFile& materiaMedica, int remedyCount);

// `data` holds the coordinates of the remedies of `materiaMedica`. A case whose remedy the materia
// medica does not hold throws SourceError at its line.
ClassicalCaseResults RankClassicalCases(const std::vector<RemedySource>& cases, const MateriaMedicaFile& materiaMedica,
                                        const FactorData& data, const std::vector<int>& sections);

}  // namespace vermol::knowledge
