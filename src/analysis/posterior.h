#pragma once
// A second opinion beside the factor ranking: the probability of each remedy given the answers,
// from a simple model of how a patient of that remedy answers, symptom by symptom. A symptom of
// the picture is told the more often the higher its grade, and with a grade near the picture's;
// a symptom the patient has for other reasons (a foreign complaint, of any grade) turns up as
// often as it is common among the remedies; a denial (0) speaks against the remedies that have the
// symptom, and so, more weakly, does a symptom left unanswered, the more so on a page the
// practitioner walked (a page with a denial).
// Patients differ in kind, not only in rate, and which kind the one in front of us is we do not
// know: the likelihood of the answers under a remedy is the mixture of the kinds' likelihoods,
// weighed by the kinds' shares. The kinds the fitted model knows: the usual patient, who tells a
// share of the picture growing with the grade and a few foreign complaints (spontaneous reports
// and walked pages alike); one who brings many common complaints beside the picture's symptoms;
// and one who tells only a few keynotes, the strongest most likely, however rich the picture, so
// that each symptom of a large picture is told less often than one of a small picture.
// The evidence is tempered so that the first remedy's probability is calibrated on simulated and
// classical cases. The factor analysis is not touched: this only reads the pictures.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "vocabulary/symptom_profile.h"


namespace vermol {

// How one kind of patient tells the symptoms of the remedy's picture and the others.
struct PatientKind {
  double share = 0;             // its prior share (the usual kind's share is what the others leave)
  double presenceBase = 0.5;    // logit of P(present | grade 1) when asked
  double presenceSlope = 0.35;  // its rise per grade
  // When above 0: instead, the patient tells about this many keynotes, the picture's symptoms
  // drawn by their grade, however rich the picture: a grade g of a picture whose grades sum to G
  // is told with a chance of 1 - (1 - g / G)^keynotes.
  double keynotes = 0;
  double gradeNoise = 1.5;   // grades fall off as exp(-|answer - picture| / noise)
  double foreignRate = 0.05; // a foreign symptom's chance, times the share of remedies having it
  double spontaneous = 0.3;  // unanswered: the share of present symptoms a patient reports unasked
  // This kind's answers hang together more than one symptom at a time supposes (a few keynotes
  // told, the rest not): its evidence is divided by this as well as by the model's temper.
  double temper = 1.0;
};

// The few numbers of the patient model: the usual patient's law, and the other kinds the patient
// may be of. The kind is not known, so the likelihood of the answers is the kinds' mixture.
struct PosteriorModel {
  double presenceBase = 0.5;     // the usual patient: logit of P(present | grade 1) when asked
  double presenceSlope = 0.35;   // its rise per grade
  double denialFloor = 0.05;     // the least chance that a symptom of the picture is denied
  double gradeNoise = 1.5;       // grades fall off as exp(-|answer - picture| / noise)
  double foreignRate = 0.05;     // a foreign symptom's chance, times the share of remedies having it
  double spontaneous = 0.3;      // unanswered: the share of present symptoms a patient reports unasked
  double walkedPage = 0.8;       // unanswered on a walked page: the share of present symptoms asked
  double temper = 1.0;           // the evidence is divided by this
  // A patient who denied some symptom (a page walked) is measured more closely than the one
  // model supposes: that patient's evidence is divided by this as well.
  double walkedTemper = 1.0;
  // The other kinds of patient (none: every patient is of the usual kind).
  std::vector<PatientKind> kinds;
};

// The model fitted on our simulated consultations and the classical cases.
PosteriorModel FittedPosteriorModel();

struct RemedyProbability {
  int remedy = 0;          // 1-based
  double probability = 0;  // 0..1
};

class PosteriorTables {
 public:
  // pictures[i-1] is remedy i's picture; pageOfSymptom (element 0 unused, 0 for none) tells which
  // symptoms share a page: empty, no page counts as walked.
  PosteriorTables(std::span<const SymptomProfile> pictures, std::span<const int> pageOfSymptom,
                  const PosteriorModel& model = FittedPosteriorModel());

  int RemedyCount() const { return static_cast<int>(pictures_.size()); }

  // The probability of every remedy (remedy i at i-1) under a prior, log weights by remedy (empty:
  // every remedy alike; a remedy of weight -infinity is never chosen).
  std::vector<double> Probabilities(const SymptomProfile& patient, std::span<const double> logPrior = {}) const;
  // The log-likelihood of the answers under each remedy, up to a term common to all, tempered.
  std::vector<double> Evidence(const SymptomProfile& patient) const;
  // What the patient's evidence is multiplied by beyond the tables' temper: 1 / walkedTemper for a
  // patient with a denial, else 1.
  double Sharpness(const SymptomProfile& patient) const;

  // What one answer would add to a remedy's tempered evidence: the category of the answer
  // (kDenied, 1..9 present with that grade, kUnasked, kUnaskedWalked) against the picture's grade.
  double AnswerEvidence(int symptom, int pictureGrade, int category) const {
    return pictureGrade > 0 ? StepTable()[Index(symptom, pictureGrade, category)] : 0;
  }
  // The model's chance, untempered, that the symptom is present when asked, for the usual kind of
  // patient: by the picture's grade (or as a foreign complaint), or as a foreign symptom alone when
  // the picture lacks it (grade 0 or less).
  double PresentChance(int symptom, int pictureGrade) const {
    const double foreign = foreign_[static_cast<std::size_t>(symptom)];
    if (pictureGrade <= 0) return foreign;
    return 1 - (1 - presence_[static_cast<std::size_t>(std::min(pictureGrade, 9))]) * (1 - foreign);
  }
  static constexpr int kDenied = 0, kUnasked = 10, kUnaskedWalked = 11, kCategories = 12;
  // The category each symptom of the patient is in (element 0 unused; symptom 14 kUnasked).
  std::array<int, kMaxSymptoms + 1> Categories(const SymptomProfile& patient) const;

  struct Entry {
    std::int16_t symptom;
    std::int8_t grade;
  };
  std::span<const Entry> Picture(int remedy) const { return pictures_[static_cast<std::size_t>(remedy - 1)]; }

 private:
  static std::size_t Index(int symptom, int grade, int category) {
    return (static_cast<std::size_t>(symptom) * 10 + static_cast<std::size_t>(grade)) * kCategories +
           static_cast<std::size_t>(category);
  }
  struct Kind {
    double logShare = 0;
    PatientKind law;
    std::vector<double> foreign;                  // by symptom
    std::vector<double> lacking;                  // [symptom * kCategories + category], untempered
    double lackingUnasked = 0;                    // the sum of lacking over every symptom unasked
    std::vector<std::array<double, 10>> presence;  // by remedy (one for a law by grade alone), grade
    std::array<std::array<double, 10>, 10> grade{};  // [picture][answer]: the chance of the answer
    std::vector<double> unasked;                  // by remedy: its picture's evidence, all unasked
    std::vector<std::vector<double>> unaskedOf;   // by symptom, as holders_: one holder's share of it
  };
  // A kind's log-likelihood ratio, untempered, of an answer in `category` for a symptom the remedy
  // has at `grade`, against its lack.
  double Ratio(const Kind& kind, std::size_t remedy, int symptom, int grade, int category) const;
  std::vector<std::vector<Entry>> pictures_;  // each remedy's present symptoms
  struct Holder {
    std::int16_t remedy;  // 0-based
    std::int8_t grade;
  };
  std::vector<std::vector<Holder>> holders_;  // by symptom: the remedies having it
  std::vector<Kind> kinds_;                   // the usual first
  double temper_ = 1, walkedPage_ = 0.8;
  // The usual kind's tempered log-likelihood ratios, has it at grade g / lacks it, for the
  // question list's one-answer steps.
  const std::vector<double>& StepTable() const;
  struct StepValues {
    std::once_flag made;
    std::vector<double> values;
  };
  std::shared_ptr<StepValues> steps_ = std::make_shared<StepValues>();  // copies share it
  double walkedSharpness_ = 1;
  std::vector<int> page_;                     // by symptom, 0 none
  std::array<double, 10> presence_{};         // the usual kind's, by picture grade
  std::vector<double> foreign_;               // the usual kind's, by symptom
};

// The `count` most probable remedies, most probable first (equal: lower number first).
std::vector<RemedyProbability> MostProbable(std::span<const double> probabilities, int count);

// Log weights of the well-proven prior: the remedies with the largest pictures (most symptoms
// graded 1 to 9) share `share` of the mass, the others the rest, alike within each group.
std::vector<double> ProvenPrior(std::span<const SymptomProfile> pictures, int proven, double share);

}  // namespace vermol
