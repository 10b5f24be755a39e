#pragma once
// The analysis proper: every remedy is scored by the correlation of its coordinates with the
// patient's (Fisher's z), the remedies are ranked, the scores are modelled as a chance component
// (centred at 0, estimated from the negative scores) plus a likeness component, and each of the ten
// best remedies gets the share of chance at its score as its uncertainty in percent.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/factor_tables.h"

namespace vermol {

struct NormalComponent {
  double mean = 0;
  double deviation = 0;
  double weight = 0;
};

struct RankedRemedy {
  std::int16_t remedy = 0;
  double uncertainty = 0;  // percent
};

inline constexpr int kRankedRemedies = 10;
inline constexpr int kHistogramBins = 201;

struct Ranking {
  std::array<RankedRemedy, kRankedRemedies> ranked{};
  int rankedCount = 0;  // 10 whenever there are at least ten remedies
  NormalComponent chance;
  NormalComponent likeness;
};

// Fisher's z of the correlation dot / 100000000: 0 within 0.001 of 0, the correlation limited to
// +-0.9999.
double LikenessScore(std::int64_t dot);
// Every term of a dot product with a remedy is at most 32768 times the patient's coordinate, so
// while the patient's coordinates add up to at most 65535 in absolute value no partial sum leaves
// 32 bits, whatever the cache holds. A projection always does: it is within half a unit of a
// vector of length 10000 on each axis, so its absolute values add up to at most
// sqrt(38) x (10000 + sqrt(38) / 2) < 61664, whatever the profile and the factor matrix.
inline constexpr std::int32_t kNarrowPatientLength = 65535;
bool NarrowDotsSuffice(const FactorCoordinates& patient);
// Scores of remedies 1..remedyCount (element i-1 for remedy i) against the patient's coordinates.
std::vector<double> ComputeLikenessScores(const FactorCoordinates& patient,
                                          const RemedyCoordinateTable& table, int remedyCount);
// 0.39894228 e^(-t^2/2) with t = (x - mean) / deviation, 0 above t = 10; the weight is not used.
double NormalDensity(double x, const NormalComponent& component);
// The share of chance at a score from the two weighted densities there: 0 when pN is negligible
// (below 0.00000001), 1 when only pS is, pN / (pN + pS) otherwise.
double ChanceShare(double pN, double pS);
// scores[i-1] is the score of remedy i. Where the chance component or the bin width cannot be
// estimated (fewer than two negative scores, all scores equal) every uncertainty is 100 %.
Ranking RankRemedies(std::span<const double> scores);

}  // namespace vermol
