// The analysis takes short cuts: one pass finds the ten best, the coordinates are read in place,
// empty histogram bins are skipped, rounding avoids the library call. These tests hold it to the
// plain computation done step by step as the method states it (a selection sort of every score,
// coordinates decoded byte by byte), over many random and tie-heavy cases: the same ten remedies
// in the same order, bit-identical uncertainties and components, the same page.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/consistency_rules.h"
#include "analysis/projection.h"
#include "analysis_files.h"

namespace vermol {
namespace {

using test::SeededRandom;

// Returns one score per remedy, with remedy r at index r - 1, the numbering PlainRank builds on.
// Each record's coordinates start 4 bytes in and take 2 bytes each.
std::vector<double> PlainScores(const FactorCoordinates& patient, const RemedyCoordinateTable& table, int count) {
  std::vector<double> scores;
  for (int remedy = 1; remedy <= count; ++remedy) {
    const std::size_t at = static_cast<std::size_t>(remedy - 1) * kCoordinateRecordSize + 4;
    std::int64_t dot = 0;
    for (std::size_t j = 0; j < kFactorAxes; ++j) {
      // Low byte first; narrowing to 16 bits brings the sign back, so the bytes FE FF make -2.
      const auto value = static_cast<std::int16_t>(table[at + 2 * j] | (table[at + 2 * j + 1] << 8));
      // One product fits 32 bits, but a sum over all axes at the extremes would not, hence the
      // 64-bit total.
      dot += static_cast<std::int32_t>(patient[j]) * value;
    }
    scores.push_back(LikenessScore(dot));
  }
  return scores;
}

// Sorts first, then splits the scores into a chance part, a normal curve around 0 estimated from
// the negative scores, and a likeness part fitted to what remains in a histogram. An entry's
// uncertainty is the share of chance at its score.
Ranking PlainRank(const std::vector<double>& scores) {
  const std::size_t n = scores.size();
  std::vector<int> order(n);
  for (std::size_t p = 0; p < n; ++p) order[p] = static_cast<int>(p) + 1;
  // Reads through the current order, so once the sort is done at(0) is the highest score and at(n
  // - 1) the lowest.
  auto at = [&](std::size_t p) { return scores[static_cast<std::size_t>(order[p] - 1)]; };
  for (std::size_t p = 0; p < n; ++p) {
    std::size_t best = p;
    for (std::size_t q = p + 1; q < n; ++q) {
      // Strictly greater, so the first of equal scores is taken. The swaps still move ties about:
      // scores 1, 1, 2 come out as remedies 3, 2, 1. The order of ties rests on this exact
      // sequence, and a stable sort would give 3, 1, 2.
      if (at(q) > at(best)) best = q;
    }
    if (best != p) std::swap(order[p], order[best]);
  }

  Ranking ranking;
  ranking.rankedCount = static_cast<int>(std::min<std::size_t>(kRankedRemedies, n));
  for (int e = 0; e < ranking.rankedCount; ++e) {
    // 100 is the uncertainty that stands when one of the early returns below is taken.
    ranking.ranked[static_cast<std::size_t>(e)] = {static_cast<std::int16_t>(order[static_cast<std::size_t>(e)]), 100};
  }
  if (n == 0) return ranking;

  int negatives = 0;
  double squares = 0;
  for (const double score : scores) {
    if (score < 0) {
      ++negatives;
      squares += score * score;
    }
  }
  // Chance is taken as symmetric around 0, so the negative scores are half of it: 150 negatives
  // give a weight of 300. A score of exactly 0 is not counted.
  ranking.chance = {0, 0, 2.0 * negatives};
  // The deviation divides by negatives - 1, which a single negative would make 0.
  if (negatives < 2) return ranking;
  ranking.chance.deviation = std::sqrt(squares / (negatives - 1));
  const double zMax = at(0), zMin = at(n - 1), step = (zMax - zMin) / 200;
  // When all scores are equal the step is 0 and bin numbers could not be computed.
  if (!(step > 0)) return ranking;

  // The lowest score falls in bin 0 and the highest in bin 200, hence 201 bins.
  auto bin = [&](double score) { return static_cast<int>(std::round((score - zMin) / step)); };
  auto centre = [&](int k) { return k * step + zMin; };
  std::vector<double> histogram(201, 0.0);
  for (const double score : scores) histogram[static_cast<std::size_t>(bin(score))] += 1;
  // The bin width in chance deviations, which scales weight times density to the count expected in
  // one bin.
  const double b = step / ranking.chance.deviation;
  for (int k = 0; k <= 200; ++k) {
    double& count = histogram[static_cast<std::size_t>(k)];
    const double x = centre(k);
    if (x > 0) {
      count -= ranking.chance.weight * b * NormalDensity(x, ranking.chance);
      if (count < 0) count = 0;
    } else {
      // Bins centred at or below 0 are left wholly to chance.
      count = 0;
    }
  }
  double w = 0, moment = 0;
  for (int k = 0; k <= 200; ++k) {
    w += histogram[static_cast<std::size_t>(k)];
    moment += centre(k) * histogram[static_cast<std::size_t>(k)];
  }
  const double m1 = w > 0 ? moment / w : 0;
  double q = 0;
  for (int k = 0; k <= 200; ++k) q += (centre(k) - m1) * (centre(k) - m1) * histogram[static_cast<std::size_t>(k)];
  // Keeps the divisor w - 1 above 0. It comes after the mean, which needs the true w.
  if (w <= 1) w = 1.1;
  // The weight comes from the number of scores, not from w, and is at least 2: 10 scores with 6
  // negatives would give 10 - 12 = -2, so 2 is used.
  ranking.likeness = {m1, std::sqrt(q / (w - 1)), std::max(static_cast<double>(n) - ranking.chance.weight, 2.0)};

  for (int e = 0; e < ranking.rankedCount; ++e) {
    RankedRemedy& entry = ranking.ranked[static_cast<std::size_t>(e)];
    // The density is taken at the bin's centre, not at the score, so remedies sharing a bin get
    // the same uncertainty.
    const double x = centre(bin(scores[static_cast<std::size_t>(entry.remedy - 1)]));
    const double pN = NormalDensity(x, ranking.chance) * ranking.chance.weight;
    const double pS = NormalDensity(x, ranking.likeness) * ranking.likeness.weight;
    entry.uncertainty = ChanceShare(pN, pS) * 100;
  }
  return ranking;
}

// Comparing bits tells 0.0 from -0.0 and lets a NaN equal an identical NaN, which == on doubles
// does not.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

void ExpectSameComponent(const NormalComponent& fast, const NormalComponent& plain, const std::string& what) {
  EXPECT_EQ(Bits(fast.mean), Bits(plain.mean)) << what;
  EXPECT_EQ(Bits(fast.deviation), Bits(plain.deviation)) << what;
  EXPECT_EQ(Bits(fast.weight), Bits(plain.weight)) << what;
}

void ExpectSameRanking(const Ranking& fast, const Ranking& plain, const std::string& what) {
  // Unequal counts end this helper only, not the calling test, so callers check HasFailure
  // themselves.
  ASSERT_EQ(fast.rankedCount, plain.rankedCount) << what;
  for (int e = 0; e < fast.rankedCount; ++e) {
    const auto i = static_cast<std::size_t>(e);
    EXPECT_EQ(fast.ranked[i].remedy, plain.ranked[i].remedy) << what << ", place " << e + 1;
    EXPECT_EQ(Bits(fast.ranked[i].uncertainty), Bits(plain.ranked[i].uncertainty)) << what << ", place " << e + 1;
  }
  ExpectSameComponent(fast.chance, plain.chance, what + ", chance");
  ExpectSameComponent(fast.likeness, plain.likeness, what + ", likeness");
}

TEST(PlainAnalysis, TheTenBestAndTheirUncertaintiesOverRandomAndTiedScores) {
  SeededRandom random(2024);
  const int sizes[] = {1, 2, 9, 10, 11, 12, 19, 20, 21, 40, 398};
  for (int round = 0; round < 1500; ++round) {
    // The size changes every round and `distinct` every 11 rounds, so all 55 pairs come up: round
    // 25 has 10 scores drawn from 2 values.
    const int size = sizes[round % std::size(sizes)];
    // 0: continuous scores; otherwise only `distinct` values, so that ties are everywhere.
    const int distinct = round / std::size(sizes) % 5;
    std::vector<double> values;
    for (int v = 0; v < distinct; ++v) values.push_back(random.Between(-5000, 5000) / 1000.0);
    std::vector<double> scores;
    for (int i = 0; i < size; ++i) {
      scores.push_back(distinct == 0 ? random.Between(-4951, 4951) / 1000.0
                                     : values[static_cast<std::size_t>(random.Between(0, distinct - 1))]);
    }
    ExpectSameRanking(RankRemedies(scores), PlainRank(scores),
                      "round " + std::to_string(round) + ", " + std::to_string(size) + " scores");
    if (HasFailure()) return;
  }
  // Scores half a bin apart, where the rounding of bin numbers comes closest to a tie.
  for (const double spread : {1.0, 0.3, 4.9}) {
    std::vector<double> halves = {-spread, spread};
    // The two end scores fix the step at spread / 100, so these lie k + 0.5 steps above the
    // lowest: for spread 1, -0.995 is half a step up.
    for (int k = 0; k < 200; ++k) halves.push_back(-spread + (k + 0.5) * spread / 100);
    ExpectSameRanking(RankRemedies(halves), PlainRank(halves), "half-bin scores over " + std::to_string(spread));
  }
}

// A materia medica drawn from `pool` distinct pictures (0: every remedy its own), so that a
// patient meets many remedies with exactly the same score.
void PutPooledData(const test::AnalysisFiles& files, std::uint32_t seed, int pool) {
  files.PutPassageMatrix(seed);
  std::vector<ProfileRecord> remedies = test::RandomRemedies(seed + 1, RemedyCount());
  if (pool > 0) {
    SeededRandom random(seed + 2);
    // The first `pool` records are overwritten in the same pass, so at most `pool` different
    // pictures remain.
    for (auto& remedy : remedies) remedy.profile = remedies[static_cast<std::size_t>(random.Between(0, pool - 1))].profile;
  }
  files.directory.Put("MMH.Vrm", BuildRecordFileImage(remedies).Bytes());
  // Set after the write, which would itself change the file's time.
  test::SetFileTime(files.directory / "MMH.Vrm", test::kMateriaMedicaDate);
}

TEST(PlainAnalysis, WholeAnalysesOfRandomAndTieHeavyPatientsGiveThePlainRankingAndPage) {
  for (const int pool : {0, 3, 12}) {
    const test::AnalysisFiles files;
    PutPooledData(files, static_cast<std::uint32_t>(70 + pool), pool);
    PosixFileSystem fs(files.directory.Path());
    test::LoadedData data;
    test::LoadAll(data, fs);
    SeededRandom random(static_cast<std::uint32_t>(pool));
    for (int round = 0; round < 60; ++round) {
      SymptomProfile patient;
      if (round % 4 == 3) {  // a remedy's own picture: the top scores tie at the limit
        PatientName name;
        GetRemedy(data.materiaMedica, random.Between(1, RemedyCount()), name, patient);
      } else {
        patient = test::RandomProfile(random, random.Between(1, round % 4 == 0 ? 8 : 120));
      }
      const std::string what = "pool " + std::to_string(pool) + ", patient " + std::to_string(round);

      ASSERT_FALSE(FindAnalysisObstacle(data.factors, data.materiaMedica)) << what;
      const Analysis fast = RankProfile(patient, data.factors);

      // RankProfile was given the answers as they stand; the plain path applies the rules itself,
      // on a copy because they change the profile in place.
      SymptomProfile completed = patient;
      ApplyConsistencyRules(completed);
      const FactorCoordinates coordinates = ProjectProfile(*data.factors.passageMatrix, completed);
      const Ranking plain = PlainRank(PlainScores(coordinates, *data.factors.remedyCoordinates, data.factors.remedyCount));
      // Page 2 is written from the ranking alone (tests/unit/reports): the same bits, the same page.
      EXPECT_EQ(fast.patient, coordinates) << what;
      ExpectSameRanking(fast.ranking, plain, what);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace vermol
