#include "knowledge/passage_matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "knowledge/doubled_table.h"

namespace vermol::knowledge {

namespace {

constexpr double kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kLoadingMax = 127;
constexpr double kRowFactorMax = kMaxDoubledValue * 1000.0;

std::vector<PassageRow> QuantiseWithScale(const Eigen::MatrixXd& target, double scale) {
  std::vector<PassageRow> rows(kPassageRows);
  for (int r = 0; r < kPassageRows; ++r) {
    const double largest = target.row(r).cwiseAbs().maxCoeff();
    if (!(largest > 0)) continue;
    // The largest weight that keeps the largest loading within 127: finer steps of m / w.
    const double weight = std::clamp(std::floor(kLoadingMax * scale / largest), 1.0, kInt16Max);
    rows[r].weight = static_cast<std::int16_t>(weight);
    for (int j = 0; j < kFactorAxes; ++j)
      rows[r].loadings[j] = static_cast<std::int8_t>(
          std::clamp(std::round(target(r, j) * weight / scale), -kLoadingMax, kLoadingMax));
  }
  return rows;
}

}  // namespace

PassageMatrix EncodePassageMatrix(const std::vector<PassageRow>& rows) {
  if (rows.size() != static_cast<std::size_t>(kPassageRows))
    throw std::invalid_argument("passage matrix needs 556 rows");
  PassageMatrix matrix{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::uint8_t* row = matrix.data() + r * kPassageRowSize;
    const auto weight = static_cast<std::uint16_t>(rows[r].weight);
    row[4] = static_cast<std::uint8_t>(weight & 0xFF);
    row[5] = static_cast<std::uint8_t>(weight >> 8);
    for (int j = 0; j < kFactorAxes; ++j) row[6 + j] = static_cast<std::uint8_t>(rows[r].loadings[j]);
  }
  return matrix;
}

std::vector<PassageRow> DecodePassageMatrix(const PassageMatrix& matrix) {
  std::vector<PassageRow> rows(kPassageRows);
  for (int r = 1; r <= kPassageRows; ++r) {
    rows[r - 1].weight = RowWeight(matrix, r);
    for (int j = 1; j <= kFactorAxes; ++j) rows[r - 1].loadings[j - 1] = RowLoading(matrix, r, j);
  }
  return rows;
}

bool ProjectionBounds::WithinIntegerRanges() const {
  const double largest = *std::max_element(axisBound.begin(), axisBound.end());
  return largest + 0.5 <= kInt16Max && centredBound <= kInt16Max && squaresBound < kInt32Max;
}

ProjectionBounds BoundProjection(const std::vector<PassageRow>& rows) {
  ProjectionBounds bounds;
  for (const PassageRow& row : rows) {
    bool contributes = false;
    for (std::int8_t m : row.loadings) contributes = contributes || m != 0;
    if (!contributes) continue;
    // A row that can contribute must have a positive weight; anything else has no bound at all.
    const double factor =
        row.weight > 0 ? kRowFactorMax / row.weight : std::numeric_limits<double>::infinity();
    for (int j = 0; j < kFactorAxes; ++j)
      bounds.axisBound[j] += std::abs(static_cast<double>(row.loadings[j])) * factor;
  }
  // Rounded sums c(j) lie within bound + 0.5; the truncated mean subtracted from them is at most
  // their mean absolute bound, and centring on it never raises the sum of squares.
  double sum = 0;
  double largest = 0;
  for (double b : bounds.axisBound) {
    sum += b + 0.5;
    largest = std::max(largest, b + 0.5);
    bounds.squaresBound += (b + 0.5) * (b + 0.5);
  }
  bounds.centredBound = largest + sum / kFactorAxes;
  return bounds;
}

std::vector<PassageRow> QuantisePassageMatrix(const Eigen::MatrixXd& target) {
  if (target.rows() != kPassageRows || target.cols() != kFactorAxes)
    throw std::invalid_argument("target loadings must be 556 x 38");
  if (!target.allFinite()) throw std::invalid_argument("target loadings must be finite");
  // Scale s: m / w = target / s. The bounds shrink as 1 / s and precision grows with the sums, so
  // take the smallest s whose quantised matrix keeps the bounds: from the estimate for exact
  // loadings up to a feasible s, then bisection (rounding makes feasibility only nearly monotonic;
  // the upper end always stays feasible).
  const Eigen::VectorXd axisMass = kRowFactorMax * target.cwiseAbs().colwise().sum().transpose();
  const double estimate =
      std::max({(axisMass.maxCoeff() + axisMass.sum() / kFactorAxes) / kInt16Max,
                axisMass.norm() / std::sqrt(kInt32Max), target.cwiseAbs().maxCoeff() / kLoadingMax});
  if (!(estimate > 0)) return std::vector<PassageRow>(kPassageRows);
  auto feasible = [&](double scale) {
    return BoundProjection(QuantiseWithScale(target, scale)).WithinIntegerRanges();
  };
  double high = estimate;
  while (!feasible(high)) high *= 1.01;
  double low = high / 2;
  for (int step = 0; step < 40; ++step) {
    const double middle = (low + high) / 2;
    (feasible(middle) ? high : low) = middle;
  }
  return QuantiseWithScale(target, high);
}

}  // namespace vermol::knowledge
