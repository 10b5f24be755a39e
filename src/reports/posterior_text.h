#pragma once
// The text of the second opinion: the "Probabilidades" window (the ten most probable remedies,
// each with its probability and its place in the factor listing), and the notice under the
// listing when the two first places differ.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/posterior.h"
#include "analysis/ranking.h"
#include "reports/result_listing.h"

namespace vermol {

inline constexpr std::string_view kPosteriorTitle = "-=- Probabilidades -=-";
inline constexpr std::size_t kPosteriorWidth = 72;

// "62 %", rounded; "< 1 %" below one in a hundred and "> 99 %" above 99 in a hundred, which
// rounding would show as certainty.
std::string ProbabilityText(double probability);

// The place (1..10) of a remedy in the factor listing, 0 when it is not among the ten.
int ListedPlace(const Ranking& ranking, int remedy);

// The window's lines: heading, the ten (probability, and the place the factor listing gives the
// remedy, "=" where it is the same), then how to read them.
std::vector<std::string> PosteriorLines(std::span<const RemedyProbability> most, const Ranking& ranking,
                                        const RemedyNameOf& nameOf);

// The line under the listing when the posterior's first is not the listing's first: it names it
// with its probability. Nothing when they agree or there is no listing.
std::optional<std::string> PosteriorNotice(std::span<const RemedyProbability> most, const Ranking& ranking,
                                           const RemedyNameOf& nameOf);

}  // namespace vermol
