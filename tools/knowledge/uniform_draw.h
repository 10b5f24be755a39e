#pragma once
// Simulations draw from the raw generator, so that the same seed gives the same patients with
// every standard library (its distributions are not specified to the bit).
#include <cstdint>
#include <random>

namespace vermol::knowledge {

// Uniform in 0..n-1 (n > 0).
inline int Draw(std::mt19937& random, int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

}  // namespace vermol::knowledge
