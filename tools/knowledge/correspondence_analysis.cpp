/*
 * Breaks a table down into axes by a singular value decomposition of its standardised residuals.
 * Rows and columns without mass are first squeezed out, the decomposition runs on the compact
 * table, and the coordinates are then scattered back to their original positions. Squeezed-out
 * entries and missing axes keep the zeros the result starts with.
 */
#include "knowledge/correspondence_analysis.h"

#include <Eigen/SVD>
#include <stdexcept>
#include <vector>

namespace vermol::knowledge {

namespace {

// Returns the original indices of the entries with mass, which later lead back from the compact
// table: sums of 3, 0 and 2 give 0 and 2.
std::vector<Eigen::Index> WithMass(const Eigen::VectorXd& sums) {
  std::vector<Eigen::Index> kept;
  for (Eigen::Index i = 0; i < sums.size(); ++i)
    if (sums(i) > 0) kept.push_back(i);
  return kept;
}

}  // namespace

CorrespondenceAxes AnalyseCorrespondence(const Eigen::MatrixXd& table, int axes) {
  const double total = table.sum();
  // Written as a negation so that a NaN total is refused as well.
  if (table.size() == 0 || !(total > 0))
    throw std::invalid_argument("correspondence analysis of an empty table");
  const auto rows = WithMass(table.rowwise().sum());
  const auto columns = WithMass(table.colwise().sum().transpose());

  Eigen::MatrixXd p(static_cast<Eigen::Index>(rows.size()), static_cast<Eigen::Index>(columns.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t c = 0; c < columns.size(); ++c)
      p(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(c)) = table(rows[i], columns[c]) / total;
  const Eigen::VectorXd r = p.rowwise().sum();
  const Eigen::VectorXd c = p.colwise().sum().transpose();

  // Standardised residuals: D_r^-1/2 (P - r c') D_c^-1/2.
  const Eigen::VectorXd rInvSqrt = r.cwiseSqrt().cwiseInverse();
  // Finite because WithMass dropped the columns whose sum is 0; the same holds for the rows.
  const Eigen::VectorXd cInvSqrt = c.cwiseSqrt().cwiseInverse();
  const Eigen::MatrixXd residual = rInvSqrt.asDiagonal() * (p - r * c.transpose()) * cInvSqrt.asDiagonal();
  const Eigen::BDCSVD<Eigen::MatrixXd> svd(residual, Eigen::ComputeThinU | Eigen::ComputeThinV);

  // Axes beyond the table's rank have arbitrary vectors: they are left out.
  const Eigen::VectorXd& sigma = svd.singularValues();
  // Singular values come in decreasing order, so trimming from the end is enough. Subtracting r c'
  // costs one rank: three rows leave at most two axes, even if five are asked for. When all values
  // are 0, none remains.
  Eigen::Index available = std::min<Eigen::Index>(axes, sigma.size());
  while (available > 0 && sigma(available - 1) <= 1e-9 * sigma(0)) --available;
  CorrespondenceAxes result;
  // Sums over all singular values, not just the axes kept, so that KeptInertia can be compared
  // with the whole.
  result.totalInertia = svd.singularValues().squaredNorm();
  result.singularValues = Eigen::VectorXd::Zero(axes);
  result.singularValues.head(available) = svd.singularValues().head(available);
  result.columnMass = Eigen::VectorXd::Zero(table.cols());
  result.columnStandard = Eigen::MatrixXd::Zero(table.cols(), axes);
  result.rowPrincipal = Eigen::MatrixXd::Zero(table.rows(), axes);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const auto i = static_cast<Eigen::Index>(k);
    result.columnMass(columns[k]) = c(i);
    result.columnStandard.row(columns[k]).head(available) =
        svd.matrixV().row(i).head(available) * cInvSqrt(i);
  }
  // Unlike the columns, the rows are also scaled by the singular values, which makes their
  // coordinates principal instead of standard.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto i = static_cast<Eigen::Index>(k);
    result.rowPrincipal.row(rows[k]).head(available) =
        svd.matrixU().row(i).head(available).cwiseProduct(svd.singularValues().head(available).transpose()) *
        rInvSqrt(i);
  }
  return result;
}

}  // namespace vermol::knowledge
