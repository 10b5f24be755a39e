#include "knowledge/factor_matrix_build.h"

#include <cmath>

#include "knowledge/doubled_table.h"

namespace vermol::knowledge {

Eigen::MatrixXd ZeroSumRotation() {
  Eigen::VectorXd v = -Eigen::VectorXd::Constant(kFactorAxes, 1 / std::sqrt(double{kFactorAxes}));
  v(kFactorAxes - 1) += 1;
  return Eigen::MatrixXd::Identity(kFactorAxes, kFactorAxes) - 2 * v * v.transpose() / v.squaredNorm();
}

FactorMatrix BuildFactorMatrix(const std::vector<SymptomProfile>& remedies, const FactorMatrixOptions& options) {
  FactorMatrix matrix;
  const int kept = options.zeroSumAxes ? kFactorAxes - 1 : kFactorAxes;
  matrix.axes = AnalyseCorrespondence(DoubledTable(remedies), kept);
  Eigen::MatrixXd target = Eigen::MatrixXd::Zero(kPassageRows, kFactorAxes);
  target.leftCols(kept) = matrix.axes.columnStandard;
  for (int j = 0; j < kept; ++j) {
    const double sigma = matrix.axes.singularValues(j);
    target.col(j) *= sigma > 0 ? std::pow(sigma, options.axisPower - 1) : 0.0;
  }
  if (options.zeroSumAxes) target = target * ZeroSumRotation().transpose();
  matrix.rows = QuantisePassageMatrix(target);
  matrix.bounds = BoundProjection(matrix.rows);
  return matrix;
}

}  // namespace vermol::knowledge
