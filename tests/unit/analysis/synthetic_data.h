#pragma once
// Small synthetic data sets for the analysis tests: a factor matrix and a materia medica made from a
// fixed seed. The random numbers come from mt19937 with our own mapping to ranges, so the same seed
// gives the same bytes with every standard library (the golden files depend on it).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/factor_tables.h"
#include "records/record_file_image.h"

namespace vermol::test {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  // Uniform enough for test data: low + (32-bit draw mod span).
  int Between(int low, int high) {
    const auto span = static_cast<std::uint32_t>(high - low + 1);
    return low + static_cast<int>(engine_() % span);
  }

 private:
  std::mt19937 engine_;
};

inline void SetRow(PassageMatrix& matrix, int row, std::int16_t weight,
                   const std::vector<std::int8_t>& loadings) {
  const std::size_t at = static_cast<std::size_t>(row - 1) * kPassageRowSize;
  const auto bits = static_cast<std::uint16_t>(weight);
  matrix[at + 4] = static_cast<std::uint8_t>(bits & 0xFF);
  matrix[at + 5] = static_cast<std::uint8_t>(bits >> 8);
  for (std::size_t j = 0; j < loadings.size() && j < kFactorAxes; ++j) {
    matrix[at + 6 + j] = static_cast<std::uint8_t>(loadings[j]);
  }
}

// Weights 2000..9000 and loadings -127..127 on every row, junk in the unused bytes.
inline PassageMatrix RandomPassageMatrix(std::uint32_t seed) {
  SeededRandom random(seed);
  PassageMatrix matrix{};
  for (int row = 1; row <= kPassageRows; ++row) {
    std::vector<std::int8_t> loadings(kFactorAxes);
    for (auto& loading : loadings) loading = static_cast<std::int8_t>(random.Between(-127, 127));
    SetRow(matrix, row, static_cast<std::int16_t>(random.Between(2000, 9000)), loadings);
    const std::size_t at = static_cast<std::size_t>(row - 1) * kPassageRowSize;
    for (std::size_t i = 0; i < 4; ++i) matrix[at + i] = static_cast<std::uint8_t>(random.Between(0, 255));
  }
  return matrix;
}

// A profile with `answered` random symptoms graded 0..9, the rest unanswered.
inline SymptomProfile RandomProfile(SeededRandom& random, int answered) {
  SymptomProfile profile;
  for (int n = 0; n < answered; ++n) {
    profile[random.Between(1, kMaxSymptoms)] = static_cast<std::int8_t>(random.Between(0, 9));
  }
  return profile;
}

// `count` remedies named REMEDY001... (sorted as the file keeps them), each with 30 to 80 symptoms.
inline std::vector<ProfileRecord> RandomRemedies(std::uint32_t seed, int count) {
  SeededRandom random(seed);
  std::vector<ProfileRecord> remedies;
  for (int i = 1; i <= count; ++i) {
    ProfileRecord record;
    std::string name = "REMEDY" + std::to_string(1000 + i).substr(1);
    name.resize(kNameLength, ' ');
    for (std::size_t c = 0; c < name.size(); ++c) record.name[c] = name[c];
    record.stamp = 0x31410000;
    record.profile = RandomProfile(random, random.Between(30, 80));
    remedies.push_back(record);
  }
  return remedies;
}

inline std::vector<std::uint8_t> Bytes(const PassageMatrix& matrix) {
  return std::vector<std::uint8_t>(matrix.begin(), matrix.end());
}

}  // namespace vermol::test
