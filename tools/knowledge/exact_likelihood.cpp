/*
 * Scores one patient's answers under each remedy by retracing how the chosen patient model would
 * have drawn them. ExactLogLikelihoods first gathers what depends only on the patient and the
 * population in a Setting, and for whole sections in Sections, then calls the model's function
 * once per remedy. Successive draws multiply their chances, while different hidden draws that end
 * in the same answers add theirs. StrongestSets supplies the alternatives among tied grades, and
 * WeightedSetChance sums over the orders in which weighted symptoms may have been taken.
 */
#include "knowledge/exact_likelihood.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "analysis/projection.h"

namespace vermol::knowledge {

namespace {

constexpr double kImpossible = -HUGE_VAL;

// The left-out symptom counts in no picture, weight or page below, and a patient who answers it is
// impossible under every model.
bool Gradable(int s) { return s != kSymptomLeftOut; }

// The chance that a grade moved by -spread..+spread (each alike) within 1..9 reads `answer`.
double MovedGradeChance(int answer, int grade, int spread) {
  // Clamping folds moves past an end onto the end itself, so the ends are likelier: grade 9 with
  // spread 1 gives 8, 9 and 9, hence 2/3 for answer 9 and 1/3 for 8.
  int ways = 0;
  for (int o = -spread; o <= spread; ++o) ways += std::clamp(grade + o, 1, 9) == answer;
  return static_cast<double>(ways) / (2 * spread + 1);
}

// WholeSections relies on the 0 for k outside 0..n, which rules out page counts that do not fit
// the draw.
double Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  double c = 1;
  // Multiplying before dividing keeps c whole, as every step is itself a binomial: Choose(5, 2)
  // goes 4, then 4 * 5 / 2 = 10.
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

double ChanceOf(const Chance& chance) { return static_cast<double>(chance.in) / chance.outOf; }

// What every remedy's likelihood needs of the patient and of the population.
struct Setting {
  // These are references, so the patient, population and shape must outlive the Setting.
  const SymptomProfile& patient;
  const SymptomPopulation& population;
  const PatientShape& shape;
  std::vector<int> graded;  // symptoms answered 1..9
  bool denials = false;     // some symptom answered 0
  double having = 0;        // the weight of every gradable symptom
  int weighed = 0;          // gradable symptoms some remedy has

  Setting(const SymptomProfile& p, const SymptomPopulation& pop, const PatientShape& s)
      : patient(p), population(pop), shape(s) {
    for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
      if (!Gradable(symptom)) continue;
      const int h = pop.remediesHaving[static_cast<std::size_t>(symptom)];
      having += h;
      weighed += h > 0;
      if (p[symptom] >= 1) graded.push_back(symptom);
      if (p[symptom] == 0) denials = true;
    }
  }
  double Having(int s) const { return population.remediesHaving[static_cast<std::size_t>(s)]; }
};

// Summed over the same gradable symptoms as Setting's totals, so that subtracting leaves the
// weight and number of symptoms outside the picture.
struct Picture {
  std::vector<int> present;  // gradable symptoms graded above 0
  double having = 0;         // their weight
  int weighed = 0;           // of them, those some remedy has (all, as the remedy itself does)
};

Picture PictureOf(const SymptomProfile& remedy, const Setting& setting) {
  Picture picture;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (!Gradable(s) || remedy[s] <= 0) continue;
    picture.present.push_back(s);
    picture.having += setting.Having(s);
    picture.weighed += setting.Having(s) > 0;
  }
  return picture;
}

// The common symptoms drawn outside the picture: `drawn` of them asked for, by weight among the
// symptoms the picture lacks, each graded 1 to 9 alike.
double ForeignChance(const std::vector<int>& foreign, int drawn, const Picture& picture, const Setting& setting) {
  const int available = setting.weighed - picture.weighed;
  // The draw stops early when too few weighted symptoms remain, so any other count is impossible.
  // Checking this first also bounds the table in WeightedSetChance, which doubles with each
  // symptom.
  if (static_cast<int>(foreign.size()) != std::min(drawn, available)) return 0;
  std::vector<double> weights;
  for (int s : foreign) weights.push_back(setting.Having(s));
  return WeightedSetChance(weights, setting.having - picture.having) * std::pow(1.0 / 9, static_cast<double>(foreign.size()));
}

// The chance that the `count` strongest of the picture (equal grades in a random order) are just
// the ones `allowed` accepts (-1 for none) ... as a sum over the strongest sets; `each` is called
// with every such set that `allowed` lets through and its chance.
void StrongestSets(const SymptomProfile& remedy, const std::vector<int>& present, int count,
                   const std::function<bool(int)>& allowed,
                   const std::function<void(const std::vector<int>&, double)>& each) {
  // Picking nothing has one certain outcome, and returning here keeps count - 1 from going below
  // zero.
  if (count <= 0) {
    each({}, 1);
    return;
  }
  std::vector<int> grades;
  for (int s : present) grades.push_back(remedy[s]);
  std::sort(grades.begin(), grades.end(), std::greater<>());
  // The grade of the last place filled; count may not exceed the size of present. With grades 9,
  // 7, 7, 7, 3 and count 2 it is 7: the 9 is certain, one of the three 7s is wanted, and each
  // resulting set has chance 1/3.
  const int threshold = grades[static_cast<std::size_t>(count - 1)];
  std::vector<int> above, tie;
  for (int s : present) {
    if (remedy[s] > threshold) above.push_back(s);
    else if (remedy[s] == threshold) tie.push_back(s);
  }
  const int wanted = count - static_cast<int>(above.size());
  // A symptom above the threshold is in every strongest set, so one refusal leaves no set to
  // report and the caller's sum stays 0.
  for (int s : above)
    if (!allowed(s)) return;
  std::vector<int> candidates;
  for (int s : tie)
    if (allowed(s)) candidates.push_back(s);
  // Counted over the whole tie, not just the candidates: the sets that are refused keep their
  // share of the chance, and the reported chances may add up to less than 1.
  const double chance = 1 / Choose(static_cast<int>(tie.size()), wanted);
  // Every wanted-subset of the candidates.
  std::vector<int> pick(static_cast<std::size_t>(wanted));
  // Indices only rise, so each subset comes up once; with fewer candidates than wanted, none does.
  std::function<void(int, int)> choose = [&](int from, int k) {
    if (k == wanted) {
      std::vector<int> set = above;
      set.insert(set.end(), pick.begin(), pick.end());
      each(set, chance);
      return;
    }
    for (int i = from; i < static_cast<int>(candidates.size()); ++i) {
      pick[static_cast<std::size_t>(k)] = candidates[static_cast<std::size_t>(i)];
      choose(i + 1, k + 1);
    }
  };
  choose(0, 0);
}

// Each graded symptom has one possible origin here: kept if the remedy has it, foreign otherwise.
// The answers therefore fix the draw, and a single product suffices.
double PresentOnly(const SymptomProfile& remedy, const Setting& setting) {
  if (setting.denials) return 0;
  const Picture picture = PictureOf(remedy, setting);
  const int n = static_cast<int>(picture.present.size());
  // At least one symptom is kept unless the picture is empty. A share of 0.5 keeps 3 of 5, since
  // lround takes 2.5 away from zero.
  const int keep = std::min(n, std::max(1, static_cast<int>(std::lround(setting.shape.presentShare * n))));
  std::vector<int> foreign;
  double chance = 1;
  int kept = 0;
  for (int s : setting.graded) {
    if (remedy[s] > 0) {
      ++kept;
      chance *= MovedGradeChance(setting.patient[s], remedy[s], setting.shape.gradeSpread);
    } else {
      foreign.push_back(s);
    }
  }
  if (kept != keep || chance == 0) return 0;
  return chance / Choose(n, keep) * ForeignChance(foreign, setting.shape.presentOnlyForeign, picture, setting);
}

// Two numbers are hidden, how many strongest symptoms were withheld and how many foreign ones were
// asked for. Each is 2 or 3 with chance 1/2, independently, so the two sums are formed apart and
// multiplied.
double KeynotesMissing(const SymptomProfile& remedy, const Setting& setting) {
  if (setting.denials) return 0;
  const Picture picture = PictureOf(remedy, setting);
  const int n = static_cast<int>(picture.present.size());
  std::vector<int> foreign;
  double grades = 1;
  int kept = 0;
  for (int s : setting.graded) {
    if (remedy[s] > 0) {
      ++kept;
      grades *= MovedGradeChance(setting.patient[s], remedy[s], setting.shape.gradeSpread);
    } else {
      foreign.push_back(s);
    }
  }
  if (grades == 0) return 0;
  double keptChance = 0;
  for (int wanted : {2, 3}) {
    // One symptom of the picture always stays available. With n = 8, withholding 2 leaves 6 and
    // grades 3, withholding 3 leaves 5 and also grades 3, so three kept symptoms fit both cases;
    // with n = 9 the cases grade 4 and 3.
    const int leftOut = std::clamp(n - 1, 0, wanted);
    const int rest = n - leftOut;
    const int graded = std::min(rest, std::max(1, static_cast<int>(std::lround(0.5 * rest))));
    if (kept != graded) continue;
    // The strongest left out must be none of the ones graded.
    double avoided = 0;
    StrongestSets(remedy, picture.present, leftOut, [&](int s) { return setting.patient[s] < 0; },
                  [&](const std::vector<int>&, double chance) { avoided += chance; });
    keptChance += 0.5 * avoided / Choose(rest, graded);
  }
  double foreignChance = 0;
  // Usually only one of the two fits the number of foreign symptoms, but when just two are
  // available both draws end with two and both halves count.
  for (int drawn : {2, 3}) foreignChance += 0.5 * ForeignChance(foreign, drawn, picture, setting);
  return grades * keptChance * foreignChance;
}

// The noise may fall on symptoms of the picture too, so the answers do not show which ones were
// the keynotes. Every possible choice is tried and the chances added.
double KeynotesInNoise(const SymptomProfile& remedy, const Setting& setting) {
  if (setting.denials) return 0;
  const PatientShape& shape = setting.shape;
  const Picture picture = PictureOf(remedy, setting);
  const int n = static_cast<int>(picture.present.size());
  const int keynotes = std::min(3, n);
  const std::vector<int>& graded = setting.graded;
  const std::size_t count = graded.size();
  // More answers than keynotes and noise together cannot occur; leaving early also keeps the
  // number of choices small.
  if (static_cast<int>(count) < keynotes || static_cast<int>(count) > keynotes + shape.noiseForeign) return 0;
  double pictureGrades = 0;
  for (int s : picture.present) pictureGrades += remedy[s];
  double total = 0;
  std::vector<int> keys(static_cast<std::size_t>(keynotes));
  std::function<void(std::size_t, int)> choose = [&](std::size_t from, int k) {
    if (k == keynotes) {
      std::vector<double> weights;
      double chance = 1, keyHaving = 0;
      int keyWeighed = 0;
      for (int s : keys) {
        weights.push_back(remedy[s]);
        chance *= MovedGradeChance(setting.patient[s], remedy[s], shape.keynoteSpread);
        keyHaving += setting.Having(s);
        keyWeighed += setting.Having(s) > 0;
      }
      if (chance == 0) return;
      // Keynotes are drawn in proportion to their grades in the picture, the noise below in
      // proportion to how many remedies have the symptom.
      chance *= WeightedSetChance(weights, pictureGrades);
      std::vector<double> common;
      // Whatever is not a keynote in this choice must be noise, drawn from all symptoms but the
      // keynotes.
      for (int s : graded)
        if (std::find(keys.begin(), keys.end(), s) == keys.end()) common.push_back(setting.Having(s));
      if (static_cast<int>(common.size()) != std::min(shape.noiseForeign, setting.weighed - keyWeighed)) return;
      total += chance * WeightedSetChance(common, setting.having - keyHaving) *
               std::pow(1.0 / 9, static_cast<double>(common.size()));
      return;
    }
    for (std::size_t i = from; i < count; ++i) {
      if (remedy[graded[i]] <= 0) continue;
      keys[static_cast<std::size_t>(k)] = graded[i];
      choose(i + 1, k + 1);
    }
  };
  choose(0, 0);
  return total;
}

// Whole sections: what every remedy shares, the pages walked and each page's symptoms.
struct Sections {
  std::vector<int> walked;                  // pages with an answer
  std::vector<std::vector<int>> symptoms;   // by page: its gradable symptoms
  std::vector<int> pagelessAnswered;        // answered symptoms of no page
  int pages = 0, blankPages = 0;            // pages in all; of them, pages no answer can show
  bool possible = true;                     // every symptom of a walked page answered
};

// Independent of the remedy, so it is worked out once per patient. A page counts even if its only
// symptom is the left-out one, because the draw can land on it unseen.
Sections SectionsOf(const Setting& setting) {
  Sections sections;
  const auto& page = setting.population.page;
  int last = 0;
  for (int s = 1; s <= kMaxSymptoms; ++s) last = std::max(last, page[static_cast<std::size_t>(s)]);
  sections.symptoms.resize(static_cast<std::size_t>(last) + 1);
  std::vector<bool> exists(static_cast<std::size_t>(last) + 1, false), walked(exists);
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const int p = page[static_cast<std::size_t>(s)];
    if (p > 0) exists[static_cast<std::size_t>(p)] = true;
    if (!Gradable(s)) continue;
    if (p > 0) sections.symptoms[static_cast<std::size_t>(p)].push_back(s);
    if (setting.patient[s] >= 0) {
      if (p > 0) walked[static_cast<std::size_t>(p)] = true;
      else sections.pagelessAnswered.push_back(s);
    }
  }
  for (int p = 1; p <= last; ++p) {
    const auto i = static_cast<std::size_t>(p);
    if (!exists[i]) continue;
    ++sections.pages;
    if (sections.symptoms[i].empty()) ++sections.blankPages;
    if (!walked[i]) continue;
    sections.walked.push_back(p);
    for (int s : sections.symptoms[i]) sections.possible = sections.possible && setting.patient[s] >= 0;
  }
  return sections;
}

// The two strongest symptoms lead to their pages, then up to two further pages are walked, and on
// a walked page every gradable symptom gets an answer, 0 included.
double WholeSections(const SymptomProfile& remedy, const Setting& setting, const Sections& sections) {
  if (!sections.possible) return 0;
  const PatientShape& shape = setting.shape;
  const SymptomProfile& patient = setting.patient;
  const Picture picture = PictureOf(remedy, setting);
  const int strongest = std::min(2, static_cast<int>(picture.present.size()));
  const double others = ChanceOf(shape.sectionOthers), foreignChance = ChanceOf(shape.sectionForeign);
  double total = 0;
  StrongestSets(remedy, picture.present, strongest, [&](int s) { return patient[s] >= 1; },
                [&](const std::vector<int>& first, double chance) {
    // Off the pages, only a leading symptom can have been answered.
    for (int s : sections.pagelessAnswered)
      if (std::find(first.begin(), first.end(), s) == first.end()) return;
    std::vector<int> firstPages;
    for (int s : first) {
      chance *= MovedGradeChance(patient[s], remedy[s], shape.gradeSpread);
      const int p = setting.population.page[static_cast<std::size_t>(s)];
      if (p > 0 && std::find(firstPages.begin(), firstPages.end(), p) == firstPages.end()) firstPages.push_back(p);
    }
    // Two more pages, alike among the rest; a page of no gradable symptom leaves no trace.
    const int rest = sections.pages - static_cast<int>(firstPages.size());
    const int more = std::min(2, rest);
    const int seen = static_cast<int>(sections.walked.size() - firstPages.size());
    // Further pages that were drawn but not seen must be blank ones. With 10 pages, 1 of them
    // blank, 2 first pages and 3 walked, rest is 8 and seen is 1, giving Choose(1, 1) / Choose(8,
    // 2) = 1/28.
    chance *= Choose(sections.blankPages, more - seen) / Choose(rest, more);
    for (int p : sections.walked) {
      if (chance == 0) return;
      int foreignAnswered = 0;
      double foreignWeight = 0, answeredWeight = 0;
      for (int s : sections.symptoms[static_cast<std::size_t>(p)]) {
        // The leading symptoms' grades were counted above and must not count twice.
        if (std::find(first.begin(), first.end(), s) != first.end()) continue;
        if (remedy[s] > 0) {
          chance *= patient[s] >= 1 ? others * MovedGradeChance(patient[s], remedy[s], shape.gradeSpread) : 1 - others;
        } else {
          foreignWeight += setting.Having(s);
          if (patient[s] >= 1) ++foreignAnswered, answeredWeight = setting.Having(s);
        }
      }
      // A page yields at most one foreign symptom, chosen by weight and graded 1 to 9 alike. Where
      // the foreign symptoms weigh nothing, none can be drawn, so their absence is certain.
      if (foreignAnswered == 0) chance *= foreignWeight > 0 ? 1 - foreignChance : 1;
      else if (foreignAnswered == 1) chance *= foreignChance * answeredWeight / foreignWeight / 9;
      else chance = 0;
    }
    total += chance;
  });
  return total;
}

}  // namespace

// Weights 2 and 1 of a total of 4 give 2/4 * 1/2 + 1/4 * 2/3 = 5/12, one term per order. Time and
// memory grow as 2^k, so k must stay small.
double WeightedSetChance(std::span<const double> weights, double total) {
  const std::size_t k = weights.size();
  if (k == 0) return 1;
  const std::size_t full = (std::size_t{1} << k) - 1;
  // chance[m]: the first draws took just the items of m, in some order.
  std::vector<double> chance(full + 1, 0.0), taken(full + 1, 0.0);
  chance[0] = 1;
  // Removing a bit gives a smaller number, so every subset needed is already filled in.
  for (std::size_t m = 1; m <= full; ++m) {
    taken[m] = taken[m & (m - 1)] + weights[static_cast<std::size_t>(std::countr_zero(m))];
    for (std::size_t i = 0; i < k; ++i) {
      const std::size_t bit = std::size_t{1} << i;
      if (!(m & bit)) continue;
      const double left = total - taken[m ^ bit];
      if (left > 0 && weights[i] > 0) chance[m] += chance[m ^ bit] * weights[i] / left;
    }
  }
  return chance[full];
}

std::vector<double> ExactLogLikelihoods(PatientModel model, const SymptomProfile& patient,
                                        std::span<const SymptomProfile> remedies, const SymptomPopulation& population,
                                        const PatientShape& shape) {
  const Setting setting(patient, population, shape);
  std::vector<double> likelihood(remedies.size(), kImpossible);
  if (patient[kSymptomLeftOut] >= 0) return likelihood;
  const Sections sections = model == PatientModel::kWholeSections ? SectionsOf(setting) : Sections{};
  for (std::size_t r = 0; r < remedies.size(); ++r) {
    double chance = 0;
    switch (model) {
      case PatientModel::kPresentOnly: chance = PresentOnly(remedies[r], setting); break;
      case PatientModel::kWholeSections: chance = WholeSections(remedies[r], setting, sections); break;
      case PatientModel::kKeynotesInNoise: chance = KeynotesInNoise(remedies[r], setting); break;
      case PatientModel::kKeynotesMissing: chance = KeynotesMissing(remedies[r], setting); break;
    }
    if (chance > 0) likelihood[r] = std::log(chance);
  }
  return likelihood;
}

}  // namespace vermol::knowledge
