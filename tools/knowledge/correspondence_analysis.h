#pragma once
// Correspondence analysis of a non-negative table (rows: remedies, columns: the doubled symptom
// columns). Rows and columns without mass take no part: their coordinates are 0.
#include <Eigen/Dense>

namespace vermol::knowledge {

struct CorrespondenceAxes {
  Eigen::VectorXd columnMass;      // share of the grand total per column
  Eigen::MatrixXd columnStandard;  // columns x axes: standard coordinates (unit weighted variance)
  Eigen::MatrixXd rowPrincipal;    // rows x axes: principal coordinates of the active rows
  Eigen::VectorXd singularValues;  // per kept axis, decreasing
  double totalInertia = 0;         // sum of all squared singular values
  double KeptInertia() const { return singularValues.squaredNorm(); }
};

// Keeps the first `axes` axes (fewer exist when the table's rank is lower: the missing axes have
// singular value 0 and zero coordinates). Throws std::invalid_argument for an empty table.
CorrespondenceAxes AnalyseCorrespondence(const Eigen::MatrixXd& table, int axes);

}  // namespace vermol::knowledge
