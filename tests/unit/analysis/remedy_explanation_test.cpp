// Why a remedy: the patient's symptoms sorted against a picture, in the four lists of the window.
#include "analysis/remedy_explanation.h"

#include <gtest/gtest.h>

#include <vector>

namespace vermol {
namespace {

SymptomProfile Graded(std::initializer_list<std::pair<int, int>> grades) {
  SymptomProfile profile;
  for (const auto& [symptom, grade] : grades) profile[symptom] = static_cast<std::int8_t>(grade);
  return profile;
}

std::vector<int> Symptoms(const std::vector<SymptomGrades>& list) {
  std::vector<int> symptoms;
  for (const SymptomGrades& g : list) symptoms.push_back(g.symptom);
  return symptoms;
}

TEST(ExplainRemedy, SortsEverySymptomIntoItsList) {
  // 30 and 31 agree (6 x 7 before 9 x 3), 32 the patient alone has (the picture leaves it out),
  // 33 too (the picture says 0); 40 and 41 the patient was not asked, 42 the patient denies; 14
  // never counts; 279 is beyond a questionnaire of 260 symptoms.
  const SymptomProfile patient = Graded({{30, 9}, {31, 6}, {32, 5}, {33, 2}, {42, 0}, {14, 9}, {250, 0}});
  const SymptomProfile remedy =
      Graded({{30, 3}, {31, 7}, {33, 0}, {40, 4}, {41, 8}, {42, 6}, {14, 9}, {270, 9}, {250, 0}});
  const RemedyExplanation e = ExplainRemedy(patient, remedy, 260);
  EXPECT_EQ(Symptoms(e.agreeing), (std::vector<int>{31, 30}));
  EXPECT_EQ(e.agreeing[0].patient, 6);
  EXPECT_EQ(e.agreeing[0].remedy, 7);
  EXPECT_EQ(Symptoms(e.patientOnly), (std::vector<int>{32, 33}));
  EXPECT_EQ(e.patientOnly[0].remedy, -1);
  EXPECT_EQ(e.patientOnly[1].remedy, 0);
  EXPECT_EQ(Symptoms(e.notAsked), (std::vector<int>{41, 40}));
  EXPECT_EQ(Symptoms(e.denied), (std::vector<int>{42}));
}

TEST(ExplainRemedy, ThePatientIsTakenAsTheAnalysisCompletesIt) {
  // Symptom 68 implies 67: graded 5, it makes 67 present at 5 too; 1 and 2 exclude each other,
  // so 2 counts as denied once 1 is present.
  const RemedyExplanation e = ExplainRemedy(Graded({{68, 5}, {1, 7}}), Graded({{67, 4}, {2, 9}}), 278);
  EXPECT_EQ(Symptoms(e.agreeing), (std::vector<int>{67}));
  EXPECT_EQ(e.agreeing[0].patient, 5);
  EXPECT_EQ(Symptoms(e.denied), (std::vector<int>{2}));
  EXPECT_TRUE(e.notAsked.empty());
}

TEST(ExplainRemedy, KeepsTheRemedysStrongestUnaskedSymptoms) {
  SymptomProfile remedy;
  for (int s = 100; s < 100 + kExplainedRemedySymptoms + 5; ++s) remedy[s] = static_cast<std::int8_t>(1 + s % 9);
  const RemedyExplanation e = ExplainRemedy(SymptomProfile{}, remedy, 278);
  ASSERT_EQ(e.notAsked.size(), static_cast<std::size_t>(kExplainedRemedySymptoms));
  for (std::size_t i = 1; i < e.notAsked.size(); ++i) EXPECT_GE(e.notAsked[i - 1].remedy, e.notAsked[i].remedy);
  EXPECT_EQ(e.notAsked.front().remedy, 9);
}

}  // namespace
}  // namespace vermol
