#pragma once
// Simulated patients drawn from a remedy's picture, in the ways a practitioner really answers:
// only what the patient has, whole symptom pages walked with 0 for what is absent, a few
// keynotes lost among common complaints, or the picture without the keynotes the patient does not
// report. "Common" is weighted by how many remedies have a symptom.
#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "vocabulary/symptom_profile.h"


namespace vermol::knowledge {

enum class PatientModel { kPresentOnly, kWholeSections, kKeynotesInNoise, kKeynotesMissing };
inline constexpr std::array<PatientModel, 4> kPatientModels = {PatientModel::kPresentOnly, PatientModel::kWholeSections,
                                                               PatientModel::kKeynotesInNoise,
                                                               PatientModel::kKeynotesMissing};
std::string_view ModelName(PatientModel model);

// By symptom number (element 0 unused): how many of the remedies grade it above 0.
std::array<int, kMaxSymptoms + 1> RemediesHaving(const std::vector<SymptomProfile>& remedies);

// The numbers (1-based) of the `count` remedies with the largest pictures, the most symptoms
// graded 1 to 9, largest first, equal sizes by remedy number: the well-proven remedies, which a
// practitioner meets far more often than the others. All of them when there are fewer.
std::vector<int> LargestPictures(const std::vector<SymptomProfile>& remedies, int count);

// What the models need to know of the knowledge base besides the picture itself.
struct SymptomPopulation {
  std::array<int, kMaxSymptoms + 1> remediesHaving{};  // by symptom number: remedies grading it above 0
  std::array<int, kMaxSymptoms + 1> page{};            // questionnaire page of the symptom, 0 when none
};
SymptomPopulation DescribeSymptoms(const std::vector<SymptomProfile>& remedies,
                                   const std::vector<int>& pageOfSymptom);

// A chance of `in` out of `outOf`, drawn as Draw(random, outOf) < in.
struct Chance {
  int in = 1, outOf = 2;
};

// The knobs of the models. The defaults are the models as described below, draw for draw: the
// same seed gives the same patient as before the knobs existed, so earlier figures stay
// reproducible. The refinement may train on other shapes.
struct PatientShape {
  double presentShare = 0.4;        // present only: the share of the picture's present symptoms kept
  int gradeSpread = 1;              // present only, whole sections: grades moved by -spread..+spread
  int keynoteSpread = 2;            // keynotes in noise: the same for the three keynotes
  int presentOnlyForeign = 2;       // present only: common symptoms outside the picture
  Chance sectionForeign{1, 2};      // whole sections: one common symptom outside the picture, per page
  Chance sectionOthers{3, 4};       // whole sections: each other present symptom of the picture
  int noiseForeign = 6;             // keynotes in noise: common symptoms around the keynotes
};

// Present only: a random 40 % (at least one) of the picture's present symptoms, grades moved by
// -1..+1 within 1..9, and two common symptoms the picture lacks graded 1 to 9; the rest unanswered.
// Whole sections: the pages of the picture's two strongest symptoms and two other pages are
// walked; on them the two strongest are present, each other present symptom of the picture with
// a chance of 3 in 4 (grades moved by -1..+1), one common symptom the picture lacks per page with a
// chance of 1 in 2, and every other symptom of a walked page is answered 0.
// Keynotes in noise: three of the picture's present symptoms, drawn by their grade, moved by
// -2..+2, and six common symptoms graded 1 to 9.
// Keynotes missing: the picture's two or three (at random) strongest present symptoms, equal
// grades in a random order, are left unanswered, as by a patient who does not report them; of
// the picture's other present symptoms a random half (rounded up, at least one) are graded, moved
// by -1..+1 (the grade spread) within 1..9; two or three common symptoms the picture lacks are
// graded 1 to 9; the rest is unanswered. A picture of fewer than four present symptoms keeps at
// least one of them.
// Symptom 14, which no analysis reads, is never graded.
SymptomProfile SimulatedPatient(PatientModel model, const SymptomProfile& remedy,
                                const SymptomPopulation& population, std::mt19937& random,
                                const PatientShape& shape = {});

// A patient shaped as a case written from the literature, for training only: the picture's 6 to
// 10 strongest present symptoms are the case's keynotes; the two or three strongest of them
// (equal grades in a random order) are not reported and stay unanswered, the others are graded,
// moved by -1..+1 within 1..9. With a chance of 3 in 4 one common symptom the picture lacks is
// denied (0), and with a chance of 1 in 2 the rest of the pages the graded symptoms touch is
// answered 0, as by a practitioner who walked them. Symptom 14 is never graded.
SymptomProfile CaseLikePatient(const SymptomProfile& remedy, const SymptomPopulation& population,
                               std::mt19937& random);

}  // namespace vermol::knowledge
