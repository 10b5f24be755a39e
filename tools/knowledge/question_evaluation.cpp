/*
 * Simulates consultations to measure how soon each way of choosing questions brings the true
 * remedy to first place. A consultation draws a starting profile and a complete set of answers
 * from the true remedy's picture; each way of choosing then replays it, ranking the profile,
 * asking, and writing the answer back before ranking again. In a patient's profile a grade below 0
 * means not yet answered and 0 means answered as absent, and the choosing functions rely on that
 * difference. Symptom number 0 stands for no question found. Chunks of consultations run in
 * parallel with counters of their own, which are added up at the end.
 */
#include "knowledge/question_evaluation.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <cmath>
#include <cstdlib>

#include "analysis/analyse_profile.h"
#include "analysis/posterior.h"
#include "analysis/projection.h"
#include "analysis/question_ranking.h"
#include "knowledge/parallel_chunks.h"
#include "knowledge/patient_models.h"
#include "knowledge/progress.h"
#include "knowledge/uniform_draw.h"

namespace vermol::knowledge {

namespace {

constexpr int kCommonPool = 20;  // the start's common symptoms come from the most shared ones

// Symptoms by how many pictures have them, most shared first.
std::vector<int> MostShared(const std::vector<SymptomProfile>& remedies) {
  const auto having = RemediesHaving(remedies);
  std::vector<int> symptoms;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (s != kSymptomLeftOut) symptoms.push_back(s);
  // The stable sort leaves symptoms with equal counts in ascending number, so the pool cut off
  // below is the same on every run.
  std::stable_sort(symptoms.begin(), symptoms.end(), [&](int a, int b) {
    return having[static_cast<std::size_t>(a)] > having[static_cast<std::size_t>(b)];
  });
  symptoms.resize(std::min<std::size_t>(kCommonPool, symptoms.size()));
  return symptoms;
}

// One simulated patient: the picture answers, but a wrong answer drawn in advance turns a present
// symptom into 0 and an absent one into a middling grade.
class AnsweringPatient {
 public:
  // Both numbers are drawn for every symptom, used or not, so the outcome for one symptom does not
  // shift the draws of the later ones.
  AnsweringPatient(const SymptomProfile& picture, double wrongAnswers, std::mt19937& random) {
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      const bool wrong = std::uniform_real_distribution<double>(0, 1)(random) < wrongAnswers;
      const int middling = 2 + Draw(random, 5);
      // A picture grade of 7 is answered 7, or 0 when wrong; a symptom the picture lacks is
      // answered 0, or 2 to 6 when wrong.
      answers_[s] = static_cast<std::int8_t>(picture[s] > 0 ? (wrong ? 0 : picture[s]) : (wrong ? middling : 0));
    }
  }
  // Presence following the picture's grade; foreign symptoms as often as they are common.
  AnsweringPatient(const SymptomProfile& picture, const std::array<int, kMaxSymptoms + 1>& having, int remedies,
                   std::mt19937& random) {
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      const double chance = std::uniform_real_distribution<double>(0, 1)(random);
      const int moved = Draw(random, 3) - 1, middling = 2 + Draw(random, 5);
      if (picture[s] > 0) {
        // Grade 9 is always present and grade 3 in a third of the draws. The clamp keeps a grade
        // of 1 moved down at 1, so a symptom drawn as present cannot turn into the 0 of an absent
        // one.
        answers_[s] = static_cast<std::int8_t>(chance < picture[s] / 9.0 ? std::clamp(picture[s] + moved, 1, 9) : 0);
      } else {
        // A symptom that 40 of 200 remedies have turns up with a chance of 0.3 * 40 / 200 = 0.06.
        const double foreign = 0.3 * having[static_cast<std::size_t>(s)] / std::max(remedies, 1);
        answers_[s] = static_cast<std::int8_t>(chance < foreign ? middling : 0);
      }
    }
  }
  std::int8_t Answer(int symptom) const { return answers_[symptom]; }

 private:
  SymptomProfile answers_;
};

// Draws without replacement, first from the picture's present symptoms and then from the common
// ones still unanswered. Either part ends early when its list runs out, so a sparse picture gives
// a shorter start.
SymptomProfile ThinStart(const SymptomProfile& picture, const std::vector<int>& common,
                         const ConsultationSettings& settings, std::mt19937& random) {
  std::vector<int> present;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (picture[s] > 0 && s != kSymptomLeftOut) present.push_back(s);
  SymptomProfile patient;
  for (int k = 0; k < settings.trueSymptoms && !present.empty(); ++k) {
    const int pick = Draw(random, static_cast<int>(present.size()));
    const int s = present[static_cast<std::size_t>(pick)];
    present.erase(present.begin() + pick);
    patient[s] = picture[s];
  }
  // Common symptoms already taken from the picture are left out, so the second part adds new ones
  // instead of repeating them.
  std::vector<int> pool;
  for (const int s : common)
    if (patient[s] < 0) pool.push_back(s);
  for (int k = 0; k < settings.commonSymptoms && !pool.empty(); ++k) {
    const int pick = Draw(random, static_cast<int>(pool.size()));
    const int s = pool[static_cast<std::size_t>(pick)];
    pool.erase(pool.begin() + pick);
    // A common symptom may belong to the picture too and then keeps its true grade; otherwise it
    // is a misleading one graded 2 to 6.
    patient[s] = static_cast<std::int8_t>(picture[s] > 0 ? picture[s] : 2 + Draw(random, 5));
  }
  return patient;
}

// Returns 0 when every symptom that may be asked has been answered.
int RandomUnanswered(const SymptomProfile& patient, std::mt19937& random) {
  std::vector<int> open;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (patient[s] < 0 && s != kSymptomLeftOut) open.push_back(s);
  return open.empty() ? 0 : open[static_cast<std::size_t>(Draw(random, static_cast<int>(open.size())))];
}

// The strongest symptom of the first remedy that the patient has not answered (lowest number
// among equals); the next remedies when the first has none left.
int LeadingKeynote(const SymptomProfile& patient, const Ranking& ranking, const std::vector<SymptomProfile>& remedies) {
  // The ranking is walked from the top, and a lower remedy is looked at only when those above it
  // have no unanswered present symptom left.
  for (int e = 0; e < ranking.rankedCount; ++e) {
    const SymptomProfile& picture = remedies[static_cast<std::size_t>(ranking.ranked[static_cast<std::size_t>(e)].remedy - 1)];
    int best = 0;
    // The strict comparison lets an equal grade found later lose, which keeps the lowest number.
    for (int s = 1; s <= kMaxSymptoms; ++s)
      if (patient[s] < 0 && s != kSymptomLeftOut && picture[s] > 0 && (best == 0 || picture[s] > picture[best])) best = s;
    if (best != 0) return best;
  }
  return 0;
}

// Spontaneous report: 30 % of the picture's present symptoms, grades moved by -1..+1, and the
// start's common symptoms.
SymptomProfile SpontaneousStart(const SymptomProfile& picture, const std::vector<int>& common,
                                const ConsultationSettings& settings, std::mt19937& random) {
  std::vector<int> present;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (picture[s] > 0 && s != kSymptomLeftOut) present.push_back(s);
  // With no true symptoms requested, ThinStart adds only the common ones; the picture's share is
  // drawn below with moved grades.
  ConsultationSettings none = settings;
  none.trueSymptoms = 0;
  SymptomProfile patient = ThinStart(picture, common, none, random);
  // A picture with 20 present symptoms reports 6; one with a single symptom rounds to 0 and is
  // raised to 1.
  const int keep = std::max(1, static_cast<int>(std::lround(0.3 * static_cast<double>(present.size()))));
  for (int k = 0; k < keep && !present.empty(); ++k) {
    const int pick = Draw(random, static_cast<int>(present.size()));
    const int s = present[static_cast<std::size_t>(pick)];
    present.erase(present.begin() + pick);
    // May overwrite a common symptom set above, so the start can hold fewer symptoms than the two
    // counts together.
    patient[s] = static_cast<std::int8_t>(std::clamp(picture[s] + Draw(random, 3) - 1, 1, 9));
  }
  return patient;
}

// The unanswered symptom whose answer tells most about the remedy under the probability.
int MostInformative(const SymptomProfile& patient, const std::vector<SymptomProfile>& remedies,
                    const PosteriorTables& tables) {
  // Entry r of the belief belongs to remedies[r]. The value of a question is the uncertainty of
  // its answer over all remedies, less the uncertainty that would remain if the remedy were known.
  const std::vector<double> belief = tables.Probabilities(patient);
  // Entropy of a yes or no answer in bits; the ends are caught first because the logarithm of 0 is
  // not finite.
  const auto entropy = [](double p) { return p <= 0 || p >= 1 ? 0 : -(p * std::log2(p) + (1 - p) * std::log2(1 - p)); };
  int best = 0;
  // Starts below zero so that a question which tells nothing can still be chosen; 0 is returned
  // only when no question is open.
  double most = -1;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (patient[s] >= 0 || s == kSymptomLeftOut) continue;
    double present = 0, conditional = 0;
    for (std::size_t r = 0; r < belief.size(); ++r) {
      const double p = tables.PresentChance(s, remedies[r][s]);
      present += belief[r] * p;
      conditional += belief[r] * entropy(p);
    }
    // Two remedies believed at 0.5 each, showing the symptom with chances 0.9 and 0.1, give 1 bit
    // less about 0.47, so 0.53 bits.
    if (const double information = entropy(present) - conditional; information > most) most = information, best = s;
  }
  return best;
}

int NextQuestion(QuestionChoice choice, int truth, const SymptomProfile& patient, const Ranking& ranking,
                 const std::vector<SymptomProfile>& remedies, const FactorData& data, const PosteriorTables& tables,
                 std::mt19937& random) {
  int symptom = 0;
  if (choice == QuestionChoice::kTrueKeynote) {
    // A ranking holding only the true remedy lets LeadingKeynote search that picture alone, with
    // no remedy to move on to.
    Ranking truthFirst;
    truthFirst.rankedCount = 1;
    truthFirst.ranked[0].remedy = static_cast<std::int16_t>(truth);
    symptom = LeadingKeynote(patient, truthFirst, remedies);
  } else if (choice == QuestionChoice::kQuestionList) {
    const std::vector<Question> list = RankQuestions(patient, data, remedies, [](int) { return true; }, 1, &tables);
    if (!list.empty()) symptom = list.front().symptom;
  } else if (choice == QuestionChoice::kFixedBelief) {
    const std::vector<Question> list = RankQuestions(patient, data, remedies, [](int) { return true; }, 1, &tables,
                                                     QuestionBelief::kOneInTenWrong);
    if (!list.empty()) symptom = list.front().symptom;
  } else if (choice == QuestionChoice::kInformation) {
    symptom = MostInformative(patient, remedies, tables);
  } else if (choice == QuestionChoice::kLeadingKeynote) {
    symptom = LeadingKeynote(patient, ranking, remedies);
  }
  // The random choice matches no branch above and always ends here; the others do so only when
  // they found no symptom.
  return symptom != 0 ? symptom : RandomUnanswered(patient, random);
}

}  // namespace

std::string_view QuestionChoiceName(QuestionChoice choice) {
  switch (choice) {
    case QuestionChoice::kQuestionList: return "question list";
    case QuestionChoice::kFixedBelief: return "list, fixed belief";
    case QuestionChoice::kInformation: return "information gain";
    case QuestionChoice::kLeadingKeynote: return "leading keynote";
    case QuestionChoice::kRandom: return "random symptom";
    case QuestionChoice::kTrueKeynote: return "true keynote";
  }
  return {};
}

std::string_view ConsultationAnswersName(ConsultationAnswers answers) {
  switch (answers) {
    case ConsultationAnswers::kOneInTenWrong: return "one in ten wrong";
    case ConsultationAnswers::kPresenceByGrade: return "presence by grade";
    case ConsultationAnswers::kSpontaneous30: return "spontaneous 30 %";
  }
  return {};
}

double ConsultationRates::PosteriorFirstShare(int k) const {
  if (consultations == 0 || k < 0 || k >= static_cast<int>(posteriorFirstAfter.size())) return 0;
  return static_cast<double>(posteriorFirstAfter[static_cast<std::size_t>(k)]) / consultations;
}

double ConsultationRates::FirstShare(int k) const {
  if (consultations == 0 || k < 0 || k >= static_cast<int>(firstAfter.size())) return 0;
  return static_cast<double>(firstAfter[static_cast<std::size_t>(k)]) / consultations;
}

// Counting starts at 0 questions, so a start that is already good enough gives 0. It is the first
// time the share is reached; the share may fall again after later questions.
int ConsultationRates::QuestionsToReach(double share) const {
  for (int k = 0; k < static_cast<int>(firstAfter.size()); ++k)
    if (FirstShare(k) >= share) return k;
  return -1;
}

std::array<ConsultationRates, kQuestionChoices.size()> EvaluateQuestions(
    const std::vector<SymptomProfile>& remedies, const FactorData& data, const ConsultationSettings& settings,
    Progress* progress) {
  // Limits the comparison to remedies that have both a picture and coordinates, so a remedy number
  // fits both.
  const int count = std::min<int>(data.remedyCount, static_cast<int>(remedies.size()));
  const std::vector<SymptomProfile> compared(remedies.begin(), remedies.begin() + count);
  const std::vector<int> common = MostShared(compared);
  using Rates = std::array<ConsultationRates, kQuestionChoices.size()>;
  const auto emptyRates = [&] {
    Rates rates;
    for (ConsultationRates& rate : rates) {
      // One entry more than the questions, since entry 0 is the standing before the first
      // question.
      rate.firstAfter.assign(static_cast<std::size_t>(settings.questions) + 1, 0);
      rate.posteriorFirstAfter.assign(static_cast<std::size_t>(settings.questions) + 1, 0);
    }
    return rates;
  };
  const PosteriorTables tables(compared, std::span<const int>());
  const auto having = RemediesHaving(compared);
  // Every consultation draws from generators of its own: each chunk of them counts on its own.
  constexpr int kChunk = 4;
  const int total = std::max(0, settings.seeds) * count;
  const int chunks = ChunksOf(total, kChunk);
  // Each chunk writes only to its own entry, so the counters need no lock.
  std::vector<Rates> parts(static_cast<std::size_t>(chunks), emptyRates());
  if (progress) progress->Phase("simulating consultations", total);
  ForEachChunk(chunks, WorkerThreads(settings.threads), [&](int chunk, int) {
    const ChunkRange range = RangeOfChunk(chunk, total, kChunk);
    for (int index = range.begin; index < range.end; ++index) {
      // Runs through all remedies for one seed before the next: with 200 remedies, index 401 is
      // seed 3 and remedy 2. The generator seeds made from the pair stay distinct for up to 1000
      // remedies.
      const int seed = 1 + index / count, truth = 1 + index % count;
      // Every way of choosing meets the same start and the same answers.
      std::mt19937 random(static_cast<std::uint32_t>(seed * 1000 + truth));
      const SymptomProfile& picture = compared[static_cast<std::size_t>(truth - 1)];
      const bool byGrade = settings.answers != ConsultationAnswers::kOneInTenWrong;
      // The start and the answers draw from the same generator in turn, so swapping them would
      // change every simulated patient.
      const SymptomProfile start = settings.answers == ConsultationAnswers::kSpontaneous30
                                       ? SpontaneousStart(picture, common, settings, random)
                                       : ThinStart(picture, common, settings, random);
      const AnsweringPatient answers = byGrade ? AnsweringPatient(picture, having, count, random)
                                               : AnsweringPatient(picture, settings.wrongAnswers, random);
      for (std::size_t c = 0; c < kQuestionChoices.size(); ++c) {
        // Restarted for each way of choosing, so the random picks of one do not depend on how many
        // draws another made.
        std::mt19937 choosing(static_cast<std::uint32_t>(seed * 1000 + truth));
        SymptomProfile patient = start;
        ConsultationRates& rate = parts[static_cast<std::size_t>(chunk)][c];
        ++rate.consultations;
        // Ranks once more than it asks: the last pass only records the standing after the final
        // question.
        for (int k = 0; k <= settings.questions; ++k) {
          const Ranking ranking = RankProfile(patient, data).ranking;
          if (ranking.rankedCount > 0 && ranking.ranked[0].remedy == truth) ++rate.firstAfter[static_cast<std::size_t>(k)];
          if (MostProbable(tables.Probabilities(patient), 1).front().remedy == truth)
            ++rate.posteriorFirstAfter[static_cast<std::size_t>(k)];
          if (k == settings.questions) break;
          const int asked = NextQuestion(kQuestionChoices[c], truth, patient, ranking, compared, data, tables, choosing);
          // With nothing left to ask the profile stays as it is, and the remaining passes count
          // the same standing again.
          if (asked != 0) patient[asked] = answers.Answer(asked);
        }
      }
    }
    if (progress) progress->Advance(range.end - range.begin);
  });
  Rates rates = emptyRates();
  // Sums of whole numbers do not depend on which thread ran a chunk, so the totals are the same
  // for any number of threads.
  for (const Rates& part : parts)
    for (std::size_t c = 0; c < rates.size(); ++c) {
      rates[c].consultations += part[c].consultations;
      for (std::size_t k = 0; k < rates[c].firstAfter.size(); ++k) {
        rates[c].firstAfter[k] += part[c].firstAfter[k];
        rates[c].posteriorFirstAfter[k] += part[c].posteriorFirstAfter[k];
      }
    }
  return rates;
}

}  // namespace vermol::knowledge
