/*
 * Turns the remedies' pictures into the quantised matrix that projects a profile onto the factor
 * axes. The doubled table is weighted by column and analysed, and the resulting loadings are
 * scaled by axis. Given a population, they are then refined by training before being quantised and
 * bounded.
 */
#include "knowledge/factor_matrix_build.h"

#include <algorithm>
#include <cmath>

#include "knowledge/doubled_table.h"

namespace vermol::knowledge {

FactorMatrix BuildFactorMatrix(const std::vector<SymptomProfile>& remedies,
                               const FactorMatrixOptions& options, const SymptomPopulation* population,
                               Progress* progress) {
  Eigen::MatrixXd table = DoubledTable(remedies);
  const Eigen::VectorXd mass = table.colwise().sum().transpose() / std::max(table.sum(), 1.0);
  Eigen::VectorXd columnWeight = Eigen::VectorXd::Zero(kPassageRows);
  for (int c = 0; c < kPassageRows; ++c)
    if (mass(c) > 0) columnWeight(c) = std::pow(mass(c), options.massPower) * (c % 2 ? options.complementWeight : 1.0);
  table = table * columnWeight.asDiagonal();

  FactorMatrix matrix;
  matrix.axes = AnalyseCorrespondence(table, kFactorAxes);
  // The weights enter a second time because a projected profile arrives unweighted, while the axes
  // were fitted to weighted columns.
  Eigen::MatrixXd target = columnWeight.asDiagonal() * matrix.axes.columnStandard;
  for (int j = 0; j < kFactorAxes; ++j) {
    const double sigma = matrix.axes.singularValues(j);
    // At axisPower 0.5 a singular value of 0.25 scales its axis by 2; a zero one would give
    // infinity, so that axis is cleared.
    target.col(j) *= sigma > 0 ? std::pow(sigma, options.axisPower - 1) : 0.0;
  }
  if (population) target = TrainLoadings(target, remedies, *population, options.training, &matrix.training, progress);
  matrix.rows = QuantisePassageMatrix(target);
  matrix.bounds = BoundProjection(matrix.rows);
  return matrix;
}

}  // namespace vermol::knowledge
