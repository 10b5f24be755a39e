/*
 * Sorts the symptoms graded above 0 in the patient or in the picture into four lists, by which
 * side has them and whether the patient answered. The patient's copy goes through the consistency
 * rules first, so a derived grade counts like an answered one. The walk runs in symptom order, and
 * the stable sorts after it rely on that for equal keys.
 */
#include "analysis/remedy_explanation.h"

#include <algorithm>

#include "analysis/consistency_rules.h"
#include "analysis/projection.h"

namespace vermol {

namespace {

// Stronger first by the key; equal keys keep the symptom order.
template <typename Key>
void StrongestFirst(std::vector<SymptomGrades>& list, Key key) {
  std::stable_sort(list.begin(), list.end(), [&](const SymptomGrades& a, const SymptomGrades& b) { return key(a) > key(b); });
}

// Sorting has to come before the cut, so that the weakest grades fall off; among equal grades the
// lower symptom numbers stay.
void KeepStrongest(std::vector<SymptomGrades>& list) {
  StrongestFirst(list, [](const SymptomGrades& g) { return g.remedy; });
  if (list.size() > static_cast<std::size_t>(kExplainedRemedySymptoms)) list.resize(kExplainedRemedySymptoms);
}

}  // namespace

RemedyExplanation ExplainRemedy(const SymptomProfile& patient, const SymptomProfile& remedy, int symptomCount) {
  SymptomProfile completed = patient;
  ApplyConsistencyRules(completed);
  RemedyExplanation explanation;
  for (int s = 1; s <= std::min(symptomCount, kMaxSymptoms); ++s) {
    if (s == kSymptomLeftOut) continue;
    // Everything below 0 becomes -1, which keeps "not asked" apart from the answer 0.
    const SymptomGrades grades{s, std::max<int>(completed[s], -1), std::max<int>(remedy[s], -1)};
    if (grades.patient > 0) {
      (grades.remedy > 0 ? explanation.agreeing : explanation.patientOnly).push_back(grades);
    } else if (grades.remedy > 0) {
      (grades.patient < 0 ? explanation.notAsked : explanation.denied).push_back(grades);
    }
  }
  // Agreement: the product of the two grades, then the patient's grade.
  StrongestFirst(explanation.agreeing, [](const SymptomGrades& g) { return g.patient * g.remedy * 10 + g.patient; });
  StrongestFirst(explanation.patientOnly, [](const SymptomGrades& g) { return g.patient; });
  KeepStrongest(explanation.notAsked);
  KeepStrongest(explanation.denied);
  return explanation;
}

}  // namespace vermol
