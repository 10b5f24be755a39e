#pragma once
// The factor matrix file: 556 rows of 44 bytes (4 unused, int16 weight w, 38 int8 loadings m),
// rows 2s-1 and 2s for the presence and the complement of symptom s. The projection adds, for each
// row with a positive doubled value d, m(r, j) * d * 1000 / w(r) to axis j, so m / w carries the
// row's loading up to one factor common to all rows.
#include <Eigen/Dense>
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/factor_tables.h"

namespace vermol::knowledge {

inline constexpr int kMaxDoubledValue = 9;

struct PassageRow {
  std::int16_t weight = 1;
  std::array<std::int8_t, kFactorAxes> loadings{};
};

PassageMatrix EncodePassageMatrix(const std::vector<PassageRow>& rows);
std::vector<PassageRow> DecodePassageMatrix(const PassageMatrix& matrix);

// Worst cases of the projection's integer steps over every profile graded 0 to 9:
// axisBound[j] bounds |A(j)| (sum over rows of max |m| * 9000 / w), centredBound bounds the centred
// values, squaresBound their sum of squares.
struct ProjectionBounds {
  std::array<double, kFactorAxes> axisBound{};
  double centredBound = 0;
  double squaresBound = 0;
  bool WithinIntegerRanges() const;  // 16-bit sums and centred values, 32-bit sum of squares
};
ProjectionBounds BoundProjection(const std::vector<PassageRow>& rows);

// Quantises target loadings (556 x 38, the wanted m / w up to a common factor; a zero row gets
// weight 1 and zero loadings) as precisely as the integer ranges allow while keeping the bounds.
std::vector<PassageRow> QuantisePassageMatrix(const Eigen::MatrixXd& target);

}  // namespace vermol::knowledge
