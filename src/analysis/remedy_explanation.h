#pragma once
// Why a remedy stands where it does: the patient's symptoms set beside the remedy's picture. The
// patient is taken as the analysis compares it, completed by the consistency rules.
#include <vector>

#include "vocabulary/symptom_profile.h"


namespace vermol {

// Each list of the remedy's own symptoms keeps its strongest ones only.
inline constexpr int kExplainedRemedySymptoms = 15;

struct SymptomGrades {
  int symptom = 0;
  int patient = 0;  // -1 unanswered
  int remedy = 0;   // -1 unanswered
};

struct RemedyExplanation {
  std::vector<SymptomGrades> agreeing;      // present in both, strongest agreement first
  std::vector<SymptomGrades> patientOnly;   // present in the patient, not in the picture
  std::vector<SymptomGrades> notAsked;      // the picture's strongest the patient has not answered
  std::vector<SymptomGrades> denied;        // the picture's strongest the patient says are absent
};

// Symptoms 1..symptomCount of the questionnaire, never symptom 14 (no analysis reads it).
RemedyExplanation ExplainRemedy(const SymptomProfile& patient, const SymptomProfile& remedy, int symptomCount);

}  // namespace vermol
