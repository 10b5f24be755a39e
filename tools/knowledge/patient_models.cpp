/*
 * Draws synthetic patients from a remedy's grades by sampling symptoms, moving their grades and
 * adding symptoms from outside the picture. DescribeSymptoms prepares the frequencies and pages
 * that SimulatedPatient hands to one of four models; CaseLikePatient uses the same helpers on its
 * own. In a patient a negative entry counts as unanswered and 0 as denied, and the models test for
 * the negative one to find what is still free. The draws come from the caller's generator in
 * sequence, so adding, dropping or reordering one changes every patient drawn after it from the
 * same seed.
 */
#include "knowledge/patient_models.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/projection.h"
#include "knowledge/uniform_draw.h"

namespace vermol::knowledge {

namespace {

// Takes one of `candidates` out, with a chance proportional to its weight; -1 when all weigh 0.
int TakeWeighted(std::vector<int>& candidates, const std::vector<int>& weights, std::mt19937& random) {
  // Weights run parallel to the candidates, and an empty list also totals 0 and gives -1.
  const int total = std::accumulate(weights.begin(), weights.end(), 0);
  if (total <= 0) return -1;
  int ticket = Draw(random, total);
  // Walks the ticket through the weights laid end to end. With weights 3, 0, 5 a ticket of 3 uses
  // up the first, passes the zero and stops at the third, so a weight of 0 is never chosen. The
  // loop ends inside the list because the ticket is below the total.
  std::size_t k = 0;
  while (ticket >= weights[k]) ticket -= weights[k++];
  const int chosen = candidates[k];
  // Removing the choice is what keeps repeated calls on one list from giving the same symptom
  // twice.
  candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
  return chosen;
}

int TakeUniform(std::vector<int>& candidates, std::mt19937& random) {
  if (candidates.empty()) return -1;
  const int k = Draw(random, static_cast<int>(candidates.size()));
  const int chosen = candidates[static_cast<std::size_t>(k)];
  candidates.erase(candidates.begin() + k);
  return chosen;
}

// The clamp piles the overshoot onto the end grades: grade 9 with spread 1 gives 8, 9 or 10, so 9
// comes out in two cases of three. The floor of 1 keeps a present symptom from turning into a
// denied one.
std::int8_t Jittered(int grade, int spread, std::mt19937& random) {
  return static_cast<std::int8_t>(std::clamp(grade + Draw(random, 2 * spread + 1) - spread, 1, 9));
}

std::int8_t AnyGrade(std::mt19937& random) { return static_cast<std::int8_t>(1 + Draw(random, 9)); }

bool Happens(const Chance& chance, std::mt19937& random) { return Draw(random, chance.outOf) < chance.in; }

bool Gradable(int s) { return s != kSymptomLeftOut; }

// Common symptoms among `candidates`: drawn by the number of remedies that have them.
int TakeCommon(std::vector<int>& candidates, const SymptomPopulation& population, std::mt19937& random) {
  // Weights are rebuilt on each call because the previous call shortened the candidates.
  std::vector<int> weights;
  weights.reserve(candidates.size());
  for (int s : candidates) weights.push_back(population.remediesHaving[static_cast<std::size_t>(s)]);
  return TakeWeighted(candidates, weights, random);
}

std::vector<int> Present(const SymptomProfile& remedy) {
  std::vector<int> present;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (Gradable(s) && remedy[s] > 0) present.push_back(s);
  return present;
}

// Symptoms that may be added as foreign: the remedy does not have them and the patient has no
// answer for them yet. What the picture does contain never gets in, even when the patient left it
// unanswered.
std::vector<int> Lacking(const SymptomProfile& remedy, const SymptomProfile& patient) {
  std::vector<int> lacking;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (Gradable(s) && remedy[s] <= 0 && patient[s] < 0) lacking.push_back(s);
  return lacking;
}

SymptomProfile PresentOnly(const SymptomProfile& remedy, const SymptomPopulation& population,
                           std::mt19937& random, const PatientShape& shape) {
  SymptomProfile patient;
  std::vector<int> present = Present(remedy);
  // A share of 0.4 keeps 3 of 7 present symptoms (2.8 rounded) and 1 of 1 (0.4 rounds to 0, raised
  // to 1). For an empty picture the loop's own test stops it.
  const int keep = std::max(1, static_cast<int>(std::lround(shape.presentShare * static_cast<double>(present.size()))));
  for (int k = 0; k < keep && !present.empty(); ++k) {
    const int s = TakeUniform(present, random);
    patient[s] = Jittered(remedy[s], shape.gradeSpread, random);
  }
  std::vector<int> lacking = Lacking(remedy, patient);
  for (int k = 0; k < shape.presentOnlyForeign; ++k)
    if (const int s = TakeCommon(lacking, population, random); s > 0) patient[s] = AnyGrade(random);
  return patient;
}

SymptomProfile WholeSections(const SymptomProfile& remedy, const SymptomPopulation& population,
                             std::mt19937& random, const PatientShape& shape) {
  SymptomProfile patient;
  std::vector<int> present = Present(remedy);
  // The strongest first; equal grades in a random order.
  std::shuffle(present.begin(), present.end(), random);
  std::stable_sort(present.begin(), present.end(), [&](int a, int b) { return remedy[a] > remedy[b]; });
  std::vector<int> walked;
  for (std::size_t k = 0; k < present.size() && k < 2; ++k) {
    const int s = present[k];
    patient[s] = Jittered(remedy[s], shape.gradeSpread, random);
    // Two strongest symptoms on the same page add that page once, so such a patient walks three
    // pages at most instead of four. Page 0 means the symptom has none and is not walked.
    if (const int page = population.page[static_cast<std::size_t>(s)];
        page > 0 && std::find(walked.begin(), walked.end(), page) == walked.end())
      walked.push_back(page);
  }
  // Each remaining page is listed once, so the uniform draw favours no page for having more
  // symptoms. When the list runs out, TakeUniform gives -1 and the page test drops it.
  std::vector<int> otherPages;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const int page = population.page[static_cast<std::size_t>(s)];
    if (page > 0 && std::find(walked.begin(), walked.end(), page) == walked.end() &&
        std::find(otherPages.begin(), otherPages.end(), page) == otherPages.end())
      otherPages.push_back(page);
  }
  for (int k = 0; k < 2; ++k)
    if (const int page = TakeUniform(otherPages, random); page > 0) walked.push_back(page);

  for (int page : walked) {
    std::vector<int> foreign;
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      // Skipping answered symptoms protects the grades already given to the two strongest.
      if (!Gradable(s) || population.page[static_cast<std::size_t>(s)] != page || patient[s] >= 0) continue;
      if (remedy[s] > 0) {
        // A present symptom that misses its chance is not put among the foreign ones; it stays
        // unanswered here and is denied by the last loop for this page.
        if (Happens(shape.sectionOthers, random)) patient[s] = Jittered(remedy[s], shape.gradeSpread, random);
      } else {
        foreign.push_back(s);
      }
    }
    if (Happens(shape.sectionForeign, random))
      if (const int s = TakeCommon(foreign, population, random); s > 0) patient[s] = AnyGrade(random);
    // Has to come last for the page: a 0 written earlier would count as an answer and keep the
    // picture's symptoms from being graded.
    for (int s = 1; s <= kMaxSymptoms; ++s)
      if (Gradable(s) && population.page[static_cast<std::size_t>(s)] == page && patient[s] < 0) patient[s] = 0;
  }
  return patient;
}

SymptomProfile KeynotesInNoise(const SymptomProfile& remedy, const SymptomPopulation& population,
                               std::mt19937& random, const PatientShape& shape) {
  SymptomProfile patient;
  std::vector<int> present = Present(remedy);
  for (int k = 0; k < 3; ++k) {
    // Grades serve as weights, so a symptom graded 9 is three times as likely to be drawn as one
    // graded 3. They are collected anew in each round to stay in step with the shrinking list.
    std::vector<int> weights;
    for (int s : present) weights.push_back(remedy[s]);
    if (const int s = TakeWeighted(present, weights, random); s > 0)
      patient[s] = Jittered(remedy[s], shape.keynoteSpread, random);
  }
  // Unlike Lacking, this keeps the picture's own undrawn symptoms, so the noise can hit one of
  // them and give it a grade unrelated to the remedy's.
  std::vector<int> others;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (Gradable(s) && patient[s] < 0) others.push_back(s);
  for (int k = 0; k < shape.noiseForeign; ++k)
    if (const int s = TakeCommon(others, population, random); s > 0) patient[s] = AnyGrade(random);
  return patient;
}

// Fisher-Yates on the raw generator (std::shuffle's draws differ between standard libraries).
void Shuffle(std::vector<int>& items, std::mt19937& random) {
  // Position k - 1 gets one of the first k items and is then settled; k stops at 2 because a
  // single item has nowhere to go.
  for (std::size_t k = items.size(); k > 1; --k)
    std::swap(items[k - 1], items[static_cast<std::size_t>(Draw(random, static_cast<int>(k)))]);
}

SymptomProfile KeynotesMissing(const SymptomProfile& remedy, const SymptomPopulation& population,
                               std::mt19937& random, const PatientShape& shape) {
  SymptomProfile patient;
  std::vector<int> present = Present(remedy);
  const int wanted = 2 + Draw(random, 2);
  // Leaves at least one symptom to grade: with 3 present and 3 wanted only 2 are left out. An
  // empty picture gives -1, clamped to 0, so the iterator below stays within the list.
  const int leftOut = std::clamp(static_cast<int>(present.size()) - 1, 0, wanted);
  // The strongest first; equal grades in a random order.
  Shuffle(present, random);
  std::stable_sort(present.begin(), present.end(), [&](int a, int b) { return remedy[a] > remedy[b]; });
  std::vector<int> rest(present.begin() + leftOut, present.end());
  // Five remaining symptoms give 2.5, which lround takes away from zero to 3.
  const int graded = std::max(1, static_cast<int>(std::lround(0.5 * static_cast<double>(rest.size()))));
  for (int k = 0; k < graded && !rest.empty(); ++k) {
    const int s = TakeUniform(rest, random);
    patient[s] = Jittered(remedy[s], shape.gradeSpread, random);
  }
  // Built from what the remedy lacks, so the keynotes left out above cannot come back as foreign
  // symptoms.
  std::vector<int> lacking = Lacking(remedy, patient);
  const int foreign = 2 + Draw(random, 2);
  for (int k = 0; k < foreign; ++k)
    if (const int s = TakeCommon(lacking, population, random); s > 0) patient[s] = AnyGrade(random);
  return patient;
}

}  // namespace

SymptomProfile CaseLikePatient(const SymptomProfile& remedy, const SymptomPopulation& population,
                               std::mt19937& random) {
  SymptomProfile patient;
  std::vector<int> present = Present(remedy);
  Shuffle(present, random);
  std::stable_sort(present.begin(), present.end(), [&](int a, int b) { return remedy[a] > remedy[b]; });
  const int keynotes = std::min(static_cast<int>(present.size()), 6 + Draw(random, 5));
  // At least one keynote stays reported when there is any: a picture of 2 symptoms has 2 keynotes,
  // of which 1 is left out and 1 graded.
  const int leftOut = std::clamp(keynotes - 1, 0, 2 + Draw(random, 2));
  // May hold a page several times, which does no harm as it is only searched.
  std::vector<int> pages;
  for (int k = leftOut; k < keynotes; ++k) {
    const int s = present[static_cast<std::size_t>(k)];
    patient[s] = Jittered(remedy[s], 1, random);
    if (const int page = population.page[static_cast<std::size_t>(s)]; page > 0) pages.push_back(page);
  }
  if (Happens({3, 4}, random)) {
    std::vector<int> lacking = Lacking(remedy, patient);
    if (const int s = TakeCommon(lacking, population, random); s > 0) patient[s] = 0;
  }
  if (Happens({1, 2}, random)) {
    // The unreported keynotes must stay unanswered even on a walked page; a 0 would say that the
    // patient denies them. Present symptoms ranked below the keynotes get no such exception and
    // are denied with the rest. Symptoms without a page are left alone, since page 0 is never
    // collected.
    const std::vector<int> unreported(present.begin(), present.begin() + leftOut);
    for (int s = 1; s <= kMaxSymptoms; ++s)
      if (Gradable(s) && patient[s] < 0 &&
          std::find(pages.begin(), pages.end(), population.page[static_cast<std::size_t>(s)]) != pages.end() &&
          std::find(unreported.begin(), unreported.end(), s) == unreported.end())
        patient[s] = 0;
  }
  return patient;
}

std::array<int, kMaxSymptoms + 1> RemediesHaving(const std::vector<SymptomProfile>& remedies) {
  std::array<int, kMaxSymptoms + 1> having{};
  for (const SymptomProfile& remedy : remedies)
    for (int s = 1; s <= kMaxSymptoms; ++s)
      if (remedy[s] > 0) ++having[static_cast<std::size_t>(s)];
  return having;
}

std::vector<int> LargestPictures(const std::vector<SymptomProfile>& remedies, int count) {
  // Indexed by remedy number, hence the unused element 0; the numbers sorted below can then look
  // up their size directly.
  std::vector<int> size(remedies.size() + 1, 0);
  for (std::size_t i = 0; i < remedies.size(); ++i)
    for (int s = 1; s <= kMaxSymptoms; ++s) size[i + 1] += remedies[i][s] >= 1 && remedies[i][s] <= 9;
  std::vector<int> numbers(remedies.size());
  std::iota(numbers.begin(), numbers.end(), 1);
  std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
    return size[static_cast<std::size_t>(a)] > size[static_cast<std::size_t>(b)];
  });
  // A negative count becomes 0 first, as its conversion to size_t would otherwise be huge and
  // return every remedy.
  numbers.resize(std::min(numbers.size(), static_cast<std::size_t>(std::max(count, 0))));
  return numbers;
}

std::string_view ModelName(PatientModel model) {
  switch (model) {
    case PatientModel::kPresentOnly: return "present only";
    case PatientModel::kWholeSections: return "whole sections";
    case PatientModel::kKeynotesInNoise: return "keynotes in noise";
    case PatientModel::kKeynotesMissing: return "keynotes missing";
  }
  return "";
}

SymptomPopulation DescribeSymptoms(const std::vector<SymptomProfile>& remedies,
                                   const std::vector<int>& pageOfSymptom) {
  SymptomPopulation population;
  population.remediesHaving = RemediesHaving(remedies);
  // Stops at the shorter of the two tables, so symptoms beyond the given pages keep page 0.
  for (std::size_t s = 1; s < pageOfSymptom.size() && s <= kMaxSymptoms; ++s) population.page[s] = pageOfSymptom[s];
  return population;
}

SymptomProfile SimulatedPatient(PatientModel model, const SymptomProfile& remedy,
                                const SymptomPopulation& population, std::mt19937& random,
                                const PatientShape& shape) {
  switch (model) {
    case PatientModel::kPresentOnly: return PresentOnly(remedy, population, random, shape);
    case PatientModel::kWholeSections: return WholeSections(remedy, population, random, shape);
    case PatientModel::kKeynotesInNoise: return KeynotesInNoise(remedy, population, random, shape);
    case PatientModel::kKeynotesMissing: return KeynotesMissing(remedy, population, random, shape);
  }
  return {};
}

}  // namespace vermol::knowledge
