#include "knowledge/factor_matrix_build.h"

#include <cmath>

#include "knowledge/doubled_table.h"

namespace vermol::knowledge {

FactorMatrix BuildFactorMatrix(const std::vector<SymptomProfile>& remedies, double axisPower) {
  FactorMatrix matrix;
  matrix.axes = AnalyseCorrespondence(DoubledTable(remedies), kFactorAxes);
  Eigen::MatrixXd target = matrix.axes.columnStandard;
  for (int j = 0; j < kFactorAxes; ++j) {
    const double sigma = matrix.axes.singularValues(j);
    target.col(j) *= sigma > 0 ? std::pow(sigma, axisPower - 1) : 0.0;
  }
  matrix.rows = QuantisePassageMatrix(target);
  matrix.bounds = BoundProjection(matrix.rows);
  return matrix;
}

}  // namespace vermol::knowledge
