/*
 * Measures how often the analysis and the peer methods recognise the remedy behind a patient. The
 * patients are the remedies' own pictures and simulated draws, which are repeatable because each
 * draw comes from a stated seed. Every patient is ranked by all methods, and the hits are tallied
 * per method, with a second tally for the remedies with the largest pictures. Chunks of patients
 * are rated in parallel into separate parts, which are added up at the end.
 */
#include "knowledge/evaluation.h"

#include <algorithm>

#include "analysis/analyse_profile.h"
#include "knowledge/parallel_chunks.h"
#include "knowledge/progress.h"

namespace vermol::knowledge {

namespace {

// A patient counts even when the list is empty, so a method that ranks nothing lowers its own
// rate. A hit in first place also counts in withinTen, so first never exceeds it.
void Count(RecognitionRate& rate, const std::vector<int>& listed, int remedy) {
  ++rate.patients;
  if (!listed.empty() && listed.front() == remedy) ++rate.first;
  if (std::find(listed.begin(), listed.end(), remedy) != listed.end()) ++rate.withinTen;
}

// Copies only the rankedCount entries that were filled, so the list can be shorter than the array.
// The order is kept, since Count reads the front as the first place.
std::vector<int> AnalysedTen(const SymptomProfile& patient, const FactorData& data) {
  const Analysis analysis = RankProfile(patient, data);
  std::vector<int> listed;
  for (int e = 0; e < analysis.ranking.rankedCount; ++e) listed.push_back(analysis.ranking.ranked[e].remedy);
  return listed;
}

// Each method's ten, in the order of MethodRates.
std::array<std::vector<int>, kMethods> ListedTens(const SymptomProfile& patient,
                                                  const std::vector<SymptomProfile>& remedies, const FactorData& data) {
  std::array<std::vector<int>, kMethods> listed;
  listed[kAnalysisMethod] = AnalysedTen(patient, data);
  for (PeerMethod method : kPeerMethods)
    listed[PeerIndex(method)] = PeerRanking(method, patient, remedies, kRankedRemedies);
  return listed;
}

// Counts the patient in `rates`, and in `alsoIn` when there is one.
void RateOnce(const SymptomProfile& patient, int remedy, const std::vector<SymptomProfile>& remedies,
              const FactorData& data, MethodRates& rates, MethodRates* alsoIn) {
  // The rankings are computed once and counted into both tallies, so the second tally costs no
  // further analysis.
  const auto listed = ListedTens(patient, remedies, data);
  for (std::size_t m = 0; m < kMethods; ++m) {
    Count(rates[m], listed[m], remedy);
    if (alsoIn) Count((*alsoIn)[m], listed[m], remedy);
  }
}

}  // namespace

void AddRates(MethodRates& a, const MethodRates& b) {
  for (std::size_t m = 0; m < a.size(); ++m) {
    a[m].patients += b[m].patients;
    a[m].first += b[m].first;
    a[m].withinTen += b[m].withinTen;
  }
}

// Rates one patient against the caller's remedies and adds to the caller's tallies, which are not
// reset here. The remedy is numbered from 1, as in the rankings it is compared with.
void RatePatient(const SymptomProfile& patient, int remedy, const std::vector<SymptomProfile>& remedies,
                 const FactorData& data, MethodRates& rates) {
  RateOnce(patient, remedy, remedies, data, rates, nullptr);
}

std::vector<SimulatedDraw> DrawEvaluationPatients(const std::vector<SymptomProfile>& remedies,
                                                  const SymptomPopulation& population, const EvaluationPlan& plan) {
  std::vector<SimulatedDraw> draws;
  for (std::size_t m = 0; m < kPatientModels.size(); ++m) {
    for (int k = 0; k < plan.patientsPerRemedy; ++k) {
      // Every remedy's patient is drawn, in order, whichever prior counts it: the same patients.
      const std::uint32_t seed = plan.firstSeed[m] + static_cast<std::uint32_t>(k);
      // One generator serves all remedies of a model and seed, so each patient depends on the
      // draws made before it. Skipping or reordering remedies would change the patients that
      // follow. With a first seed of 1, k = 2 uses seed 3.
      std::mt19937 random(seed);
      for (int i = 1; i <= static_cast<int>(remedies.size()); ++i)
        draws.push_back({SimulatedPatient(kPatientModels[m], remedies[static_cast<std::size_t>(i) - 1], population, random),
                         i, m, seed});
    }
  }
  return draws;
}

Evaluation EvaluateKnowledgeBase(const std::vector<SymptomProfile>& remedies, const FactorData& data,
                                 const SymptomPopulation& population, const EvaluationPlan& plan, Progress* progress) {
  // Limits the comparison to remedies present in both the factor data and the pictures, so that
  // the analysis and its peers choose among the same candidates.
  const int count = std::min<int>(data.remedyCount, static_cast<int>(remedies.size()));
  const std::vector<SymptomProfile> compared(remedies.begin(), remedies.begin() + count);
  // Indexed by remedy number, which starts at 1, hence the extra slot; entry 0 stays unused.
  std::vector<bool> largest(static_cast<std::size_t>(count) + 1, false);
  for (int i : LargestPictures(compared, plan.largestPictures)) largest[static_cast<std::size_t>(i)] = true;
  // The own pictures first, then the simulated patients; each chunk counts into its own
  // evaluation, and counts add up alike in any order.
  const std::vector<SimulatedDraw> draws = DrawEvaluationPatients(compared, population, plan);
  // One running index covers both kinds of patient. With 100 remedies, indices 0 to 99 are own
  // pictures, and index 130 is draws[30].
  const int total = count + static_cast<int>(draws.size());
  constexpr int kChunk = 32;
  const int chunks = ChunksOf(total, kChunk);
  std::vector<Evaluation> parts(static_cast<std::size_t>(chunks));
  if (progress) progress->Phase("ranking simulated patients", total);
  // Each call writes only to the part of its own chunk, and the vector has its full size
  // beforehand, so the tallies need no lock. The profiles, draws and factor data are only read.
  ForEachChunk(chunks, WorkerThreads(plan.threads), [&](int chunk, int) {
    Evaluation& part = parts[static_cast<std::size_t>(chunk)];
    const ChunkRange range = RangeOfChunk(chunk, total, kChunk);
    for (int index = range.begin; index < range.end; ++index) {
      if (index < count) {
        const int i = index + 1;
        // The second tally is passed only for a remedy among the largest pictures; a null pointer
        // makes RateOnce skip it.
        RateOnce(compared[static_cast<std::size_t>(index)], i, compared, data, part.ownPicture,
                 largest[static_cast<std::size_t>(i)] ? &part.largestOwnPicture : nullptr);
      } else {
        const SimulatedDraw& draw = draws[static_cast<std::size_t>(index - count)];
        RateOnce(draw.patient, draw.remedy, compared, data, part.byModel[draw.model],
                 largest[static_cast<std::size_t>(draw.remedy)] ? &part.largestByModel[draw.model] : nullptr);
      }
    }
    if (progress) progress->Advance(range.end - range.begin);
  });
  Evaluation evaluation;
  // The parts are added only after ForEachChunk has returned. Since they hold counts, not
  // percentages, chunks of different sizes need no weighting.
  for (const Evaluation& part : parts) {
    AddRates(evaluation.ownPicture, part.ownPicture);
    AddRates(evaluation.largestOwnPicture, part.largestOwnPicture);
    for (std::size_t m = 0; m < kPatientModels.size(); ++m) {
      AddRates(evaluation.byModel[m], part.byModel[m]);
      AddRates(evaluation.largestByModel[m], part.largestByModel[m]);
    }
  }
  return evaluation;
}

}  // namespace vermol::knowledge
