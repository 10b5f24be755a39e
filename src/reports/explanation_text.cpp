/*
 * Lays out the comparison of a patient with one remedy as lines of text. RemedyInRanking first
 * finds the remedy's place, which ExplanationLines uses to choose the opening line. Four sections
 * of the same shape follow, one for each symptom list of the explanation. The questionnaire
 * supplies the symptom wording, while the grades come with the lists.
 */
#include "reports/explanation_text.h"

#include "platform/terminal/cp850_literal.h"
#include "reports/result_listing.h"
#include "reports/symptom_text.h"

namespace vermol {

namespace {

constexpr std::size_t kHeadingWidth = 55;  // the two grade columns follow
constexpr std::size_t kSymptomWidth = 52;
constexpr std::string_view kGradeHeads = "Paciente Remedio";

// A negative grade shows as a dash. The other grades must be 0 to 9, as they get a single
// character.
char GradeChar(int grade) { return grade < 0 ? '-' : static_cast<char>('0' + grade); }

// Text of blanks alone gives an empty string; past that test a last non-blank is certain to exist,
// so the length cannot wrap.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The section opens with its own blank line and keeps its heading even when the list is empty,
// with "(ninguno)" in place of rows.
void AddSection(std::vector<std::string>& lines, std::string_view heading, const std::vector<SymptomGrades>& list,
                const Questionnaire& quest) {
  lines.emplace_back();
  lines.push_back(Fitted(std::string(heading), kHeadingWidth) + std::string(kGradeHeads));
  if (list.empty()) lines.emplace_back("  (ninguno)");
  for (const SymptomGrades& grades : list) {
    // Each grade under the middle of its heading.
    std::string line = Fitted("  " + SymptomText(quest, grades.symptom, kSymptomWidth), kHeadingWidth + 3);
    // The row is 58 wide at this point, so this grade stands at offset 58, three into "Paciente".
    // Eight blanks later the other stands at 67, three into "Remedio", which starts at 64.
    // Changing a heading or width means changing these together.
    line += GradeChar(grades.patient);
    line += std::string(8, ' ');
    line += GradeChar(grades.remedy);
    lines.push_back(std::move(line));
  }
}

}  // namespace

std::string TrimmedName(const PatientName& name) {
  return std::string(name.begin(), name.begin() + EffectiveNameLength(name));
}

// Entry 0 is place 1. Without a match, place and uncertainty stay 0, and ExplanationLines then
// leaves the uncertainty out.
ExplainedRemedy RemedyInRanking(const Ranking& ranking, int remedy, const PatientName& name) {
  ExplainedRemedy explained{name};
  for (int e = 0; e < ranking.rankedCount; ++e) {
    const RankedRemedy& entry = ranking.ranked[static_cast<std::size_t>(e)];
    if (entry.remedy != remedy) continue;
    explained.place = e + 1;
    explained.uncertainty = entry.uncertainty;
    break;
  }
  return explained;
}

std::string ExplanationTitle(const ExplainedRemedy& remedy) {
  return std::string("-=- Por qué "_cp850) + TrimmedName(remedy.name) + " -=-";
}

std::vector<std::string> ExplanationLines(const RemedyExplanation& explanation, const ExplainedRemedy& remedy,
                                          const Questionnaire& quest) {
  std::vector<std::string> lines;
  if (remedy.place > 0) {
    lines.push_back("Remedio " + std::to_string(remedy.place) + "/ " + TrimmedName(remedy.name) + "   " +
                    Trimmed(LikenessGradeText(remedy.uncertainty)) + " " + Trimmed(UncertaintyText(remedy.uncertainty)));
  } else {
    lines.push_back("Remedio : " + TrimmedName(remedy.name) + "   (fuera de los diez primeros)");
  }
  AddSection(lines, "Sintomas del paciente que el remedio tiene :", explanation.agreeing, quest);
  AddSection(lines, "Sintomas del paciente que el remedio no tiene :", explanation.patientOnly, quest);
  AddSection(lines, "Sintomas principales del remedio no preguntados :", explanation.notAsked, quest);
  AddSection(lines, "Sintomas del remedio que el paciente no tiene :", explanation.denied, quest);
  return lines;
}

}  // namespace vermol
