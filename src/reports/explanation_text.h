#pragma once
// The text of the window that says why a remedy stands where it does: the patient's symptoms beside
// the remedy's picture, in four sections, lines of at most 72 cp850 characters.
#include <string>
#include <vector>

#include "analysis/ranking.h"
#include "analysis/remedy_explanation.h"
#include "questionnaire/questionnaire_file.h"
#include "vocabulary/patient_name.h"

namespace vermol {

inline constexpr std::size_t kExplanationWidth = 72;

struct ExplainedRemedy {
  PatientName name{};
  int place = 0;           // 1 to 10 in the listing, 0 when not among them
  double uncertainty = 0;  // percent, when listed
};

// The remedy's place and uncertainty in the ranking, if it is among the ten.
ExplainedRemedy RemedyInRanking(const Ranking& ranking, int remedy, const PatientName& name);
// "-=- Por qué NAME -=-".
std::string ExplanationTitle(const ExplainedRemedy& remedy);
std::vector<std::string> ExplanationLines(const RemedyExplanation& explanation, const ExplainedRemedy& remedy,
                                          const Questionnaire& quest);
// The 20-character name without its trailing blanks and dots.
std::string TrimmedName(const PatientName& name);

}  // namespace vermol
