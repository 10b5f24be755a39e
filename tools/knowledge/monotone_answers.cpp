/*
 * Measures how often one more answer turns a pair of listed remedies against what the answer says.
 * Each simulated patient is ranked once as drawn, and symptoms that can split that ten are picked.
 * The patient is then ranked again with each symptom denied and again with it affirmed. Both new
 * standings are compared with the first one, whose ten alone decides which pairs count. Patients
 * are worked through in chunks that tally separately, and the tallies are added up by method at
 * the end.
 */
#include "knowledge/monotone_answers.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "analysis/analyse_profile.h"
#include "analysis/projection.h"
#include "analysis/ranking.h"
#include "knowledge/parallel_chunks.h"
#include "knowledge/progress.h"
#include "knowledge/peer_rankings.h"
#include "knowledge/uniform_draw.h"

namespace vermol::knowledge {

namespace {

// Grades 1 to 3 count as neither having nor lacking the symptom, so a remedy graded so joins no
// pair.
constexpr int kHas = 4;  // a picture grading a symptom this much has it

// Remedies are numbered from 1 while the vector starts at 0, hence the shift; remedy 0 is not a
// valid argument.
std::int8_t GradeOf(const std::vector<SymptomProfile>& remedies, int remedy, int symptom) {
  return remedies[static_cast<std::size_t>(remedy - 1)][symptom];
}
bool Has(const std::vector<SymptomProfile>& remedies, int remedy, int symptom) {
  return GradeOf(remedies, remedy, symptom) >= kHas;
}
bool Lacks(const std::vector<SymptomProfile>& remedies, int remedy, int symptom) {
  return GradeOf(remedies, remedy, symptom) <= 0;
}

// Over the pairs (A has it, B lacks it) of before's ten where `stoodAbove` held before: those
// where `nowAbove` holds after.
template <typename Before, typename After>
void CountPairs(const Standing& before, int symptom, const std::vector<SymptomProfile>& remedies, CrossingCount& count,
                Before stoodAbove, After nowAbove) {
  // A and B are both taken from the ten as it was before the answer, so a remedy that then drops
  // out of the ten still counts, by its place in the full standing.
  const std::vector<int> ten = before.Ten();
  for (int a : ten) {
    if (!Has(remedies, a, symptom)) continue;
    for (int b : ten) {
      if (!Lacks(remedies, b, symptom) || !stoodAbove(a, b)) continue;
      // Counted before the outcome is looked at: the denominator holds just the pairs that the
      // answer could still turn the wrong way.
      ++count.pairs;
      count.wrongWay += nowAbove(a, b);
    }
  }
}

}  // namespace

// The order must hold each number from 1 to n exactly once: the numbers index the places directly,
// with one extra element for the unused 0. Order {3, 1, 2} gives remedy 3 place 0, remedy 1 place
// 1 and remedy 2 place 2.
Standing Standing::FromOrder(std::vector<int> order) {
  Standing standing;
  standing.place_.assign(order.size() + 1, 0);
  for (std::size_t k = 0; k < order.size(); ++k)
    standing.place_[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  // Moved last, since the loop above still reads the order.
  standing.order_ = std::move(order);
  return standing;
}

std::vector<int> Standing::Ten() const {
  return std::vector<int>(order_.begin(), order_.begin() + std::min<std::ptrdiff_t>(kRankedRemedies, order_.size()));
}

Standing AnalysisStanding(const SymptomProfile& patient, const FactorData& data) {
  const Analysis analysis = RankProfile(patient, data);
  const std::vector<double> scores =
      ComputeLikenessScores(analysis.patient, *data.remedyCoordinates, data.remedyCount);
  std::vector<int> order;
  std::vector<bool> listed(scores.size() + 1, false);
  for (int e = 0; e < analysis.ranking.rankedCount; ++e) {
    order.push_back(analysis.ranking.ranked[e].remedy);
    listed[static_cast<std::size_t>(order.back())] = true;
  }
  // Collected in rising number, which the stable sort keeps among equal scores. If remedy 4 is
  // listed and remedies 1, 2, 3 score 0.2, 0.5, 0.5, the order becomes 4, 2, 3, 1.
  std::vector<int> rest;
  for (int i = 1; i <= static_cast<int>(scores.size()); ++i)
    if (!listed[static_cast<std::size_t>(i)]) rest.push_back(i);
  std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) {
    return scores[static_cast<std::size_t>(a - 1)] > scores[static_cast<std::size_t>(b - 1)];
  });
  order.insert(order.end(), rest.begin(), rest.end());
  return Standing::FromOrder(std::move(order));
}

Standing MethodStanding(std::size_t method, const SymptomProfile& patient, const std::vector<SymptomProfile>& remedies,
                        const FactorData& data) {
  if (method == kAnalysisMethod) return AnalysisStanding(patient, data);
  // Peer methods follow the analysis in the index, so method 1 is the first peer. The full length
  // is asked for because a standing needs a place for each remedy, not just for the ten.
  return Standing::FromOrder(PeerRanking(kPeerMethods[method - 1], patient, remedies, remedies.size()));
}

std::vector<int> CandidateSymptoms(const SymptomProfile& patient, const std::vector<int>& ten,
                                   const std::vector<SymptomProfile>& remedies) {
  std::vector<int> candidates;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (s == kSymptomLeftOut || patient[s] != kUnanswered) continue;
    const bool someHave = std::any_of(ten.begin(), ten.end(), [&](int r) { return Has(remedies, r, s); });
    const bool someLack = std::any_of(ten.begin(), ten.end(), [&](int r) { return Lacks(remedies, r, s); });
    // Without one remedy of each kind there is no pair to count, and the two extra rankings would
    // tell nothing.
    if (someHave && someLack) candidates.push_back(s);
  }
  return candidates;
}

// Walks the ten from the best down and stops at the first picture that has the symptom. The 0 at
// the end is not reached for a candidate symptom, as at least one of the ten has it.
int AffirmedGrade(const Standing& before, int symptom, const std::vector<SymptomProfile>& remedies) {
  for (int r : before.Ten())
    if (Has(remedies, r, symptom)) return GradeOf(remedies, r, symptom);
  return 0;
}

// Denial and affirmation split the same pairs between them by who stood above before. With 3 of
// the ten having the symptom and 5 lacking it there are 15 pairs; if A stood above B in 9,
// affirmation counts those 9 and denial the other 6.
void CountDenial(const Standing& before, const Standing& after, int symptom,
                 const std::vector<SymptomProfile>& remedies, CrossingCount& count) {
  CountPairs(
      before, symptom, remedies, count, [&](int a, int b) { return before.Above(b, a); },
      [&](int a, int b) { return after.Above(a, b); });
}

void CountAffirmation(const Standing& before, const Standing& after, int symptom,
                      const std::vector<SymptomProfile>& remedies, CrossingCount& count) {
  CountPairs(
      before, symptom, remedies, count, [&](int a, int b) { return before.Above(a, b); },
      [&](int a, int b) { return after.Above(b, a); });
}

// Ranks the patient once, then twice per symptom asked, so at most seven times. The remedy serves
// only to seed the draw; where it ranks plays no part.
void CountMonotoneAnswers(std::size_t method, const SymptomProfile& patient, std::uint32_t patientSeed, int remedy,
                          const std::vector<SymptomProfile>& remedies, const FactorData& data, MonotoneCounts& counts) {
  const Standing before = MethodStanding(method, patient, remedies, data);
  std::vector<int> candidates = CandidateSymptoms(patient, before.Ten(), remedies);
  std::seed_seq seeds{patientSeed, static_cast<std::uint32_t>(remedy)};
  std::mt19937 random(seeds);
  for (int k = 0; k < kAskedPerPatient && !candidates.empty(); ++k) {
    const auto taken = static_cast<std::size_t>(Draw(random, static_cast<int>(candidates.size())));
    const int symptom = candidates[taken];
    // Erasing keeps the remaining symptoms in rising order, so equal candidate lists stay equal
    // from draw to draw.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(taken));
    // A fresh copy for each symptom, so that answers do not pile up and each is judged against the
    // same first standing.
    SymptomProfile asked = patient;
    asked[symptom] = 0;
    CountDenial(before, MethodStanding(method, asked, remedies, data), symptom, remedies, counts.denial);
    asked[symptom] = static_cast<std::int8_t>(AffirmedGrade(before, symptom, remedies));
    CountAffirmation(before, MethodStanding(method, asked, remedies, data), symptom, remedies, counts.affirmation);
  }
}

std::array<MonotoneCounts, kMethods> MeasureMonotoneAnswers(const std::vector<SymptomProfile>& remedies,
                                                            const FactorData& data,
                                                            const SymptomPopulation& population,
                                                            const EvaluationPlan& plan, Progress* progress) {
  const int count = std::min<int>(data.remedyCount, static_cast<int>(remedies.size()));
  // Pictures beyond those the factor data covers are dropped, so that the peers rank no more
  // remedies than the analysis does.
  const std::vector<SymptomProfile> compared(remedies.begin(), remedies.begin() + count);
  const std::vector<SimulatedDraw> draws = DrawEvaluationPatients(compared, population, plan);
  // Each chunk counts on its own; the counts add up alike in any order.
  constexpr int kChunk = 16;
  const int total = static_cast<int>(draws.size());
  const int chunks = ChunksOf(total, kChunk);
  // One slot per chunk, written only by the worker that handles the chunk, so the counting needs
  // no lock.
  std::vector<std::array<MonotoneCounts, kMethods>> parts(static_cast<std::size_t>(chunks));
  if (progress) progress->Phase("asking one more answer", total);
  ForEachChunk(chunks, WorkerThreads(plan.threads), [&](int chunk, int) {
    const ChunkRange range = RangeOfChunk(chunk, total, kChunk);
    for (int index = range.begin; index < range.end; ++index) {
      const SimulatedDraw& draw = draws[static_cast<std::size_t>(index)];
      for (std::size_t method = 0; method < kMethods; ++method)
        CountMonotoneAnswers(method, draw.patient, draw.seed, draw.remedy, compared, data,
                             parts[static_cast<std::size_t>(chunk)][method]);
    }
    if (progress) progress->Advance(range.end - range.begin);
  });
  std::array<MonotoneCounts, kMethods> counts;
  // Raw counts are added, not shares, so each pair weighs alike: 1 of 2 and 1 of 8 make 2 of 10, a
  // share of 0.2, not the mean of 0.5 and 0.125.
  for (const auto& part : parts)
    for (std::size_t method = 0; method < kMethods; ++method)
      for (auto [into, from] : {std::pair{&counts[method].denial, &part[method].denial},
                                std::pair{&counts[method].affirmation, &part[method].affirmation}}) {
        into->pairs += from->pairs;
        into->wrongWay += from->wrongWay;
      }
  return counts;
}

}  // namespace vermol::knowledge
