#include "knowledge/factor_matrix_build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "analysis/projection.h"
#include "knowledge/doubled_table.h"
#include "projection_checks.h"

namespace vermol::knowledge {

// Beside the options' own type, where the parameterised tests look for it.
void PrintTo(const FactorMatrixOptions& options, std::ostream* out) {
  *out << "axis power " << options.axisPower << ", mass power " << options.massPower << ", complement weight "
       << options.complementWeight;
}

namespace {

using testing::AdversarialProfiles;
using testing::ExpectNoOverflow;
using testing::RawSums;

// Remedies graded 1..9 on a random part of their own symptoms, unanswered elsewhere.
std::vector<SymptomProfile> GroupOfRemedies(int count, int firstSymptom, int lastSymptom,
                                            std::mt19937& random) {
  std::vector<SymptomProfile> remedies(static_cast<std::size_t>(count));
  for (SymptomProfile& remedy : remedies) {
    for (int s = firstSymptom; s <= lastSymptom; ++s)
      if (random() % 3 != 0) remedy[s] = static_cast<std::int8_t>(1 + random() % 9);
    remedy[firstSymptom] = 9;
  }
  return remedies;
}

std::vector<SymptomProfile> RandomRemedies(int count, std::mt19937& random) {
  std::vector<SymptomProfile> remedies(static_cast<std::size_t>(count));
  for (SymptomProfile& remedy : remedies) {
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      const auto roll = random() % 10;
      if (roll < 2)
        remedy[s] = static_cast<std::int8_t>(1 + random() % 9);
      else if (roll == 2)
        remedy[s] = 0;
    }
  }
  return remedies;
}

double Cosine(const Eigen::VectorXd& a, const Eigen::VectorXd& b) { return a.dot(b) / (a.norm() * b.norm()); }

TEST(FactorMatrix, FirstAxisSeparatesTwoGroupsWithDisjointSymptoms) {
  std::mt19937 random(11);
  std::vector<SymptomProfile> remedies = GroupOfRemedies(12, 1, 20, random);
  const auto second = GroupOfRemedies(15, 40, 70, random);
  remedies.insert(remedies.end(), second.begin(), second.end());
  const FactorMatrix matrix = BuildFactorMatrix(remedies);

  // Two blocks without a shared column: the first axis is the split itself (singular value 1).
  EXPECT_NEAR(matrix.axes.singularValues(0), 1.0, 1e-9);
  const double side = matrix.axes.rowPrincipal(0, 0);
  ASSERT_NE(side, 0);
  for (std::size_t i = 0; i < remedies.size(); ++i) {
    const bool firstGroup = i < 12;
    const double principal = matrix.axes.rowPrincipal(static_cast<Eigen::Index>(i), 0);
    EXPECT_EQ(principal * side > 0, firstGroup) << "remedy " << i;
    // And so does the program's projection through the quantised file.
    EXPECT_EQ(RawSums(matrix.rows, remedies[i])(0) * side > 0, firstGroup) << "remedy " << i;
  }
}

class QuantisedProjection : public ::testing::TestWithParam<FactorMatrixOptions> {};

TEST_P(QuantisedProjection, ReproducesTheSupplementaryCoordinates) {
  std::mt19937 random(5);
  const std::vector<SymptomProfile> remedies = RandomRemedies(80, random);
  const FactorMatrix matrix = BuildFactorMatrix(remedies, GetParam());
  const Eigen::VectorXd axisScale = matrix.axes.singularValues.array().pow(GetParam().axisPower - 1);
  // An active row projected as a supplementary one lands on its own principal coordinates (of the
  // table with weighted columns, which the matrix weighs the profile alike for).
  for (std::size_t i = 0; i < remedies.size(); ++i) {
    const Eigen::VectorXd exact =
        matrix.axes.rowPrincipal.row(static_cast<Eigen::Index>(i)).transpose().cwiseProduct(axisScale);
    EXPECT_GT(Cosine(RawSums(matrix.rows, remedies[i]), exact), 0.999) << "remedy " << i;
  }
}

// The fitted matrix alone: the refinement on simulated consultations needs a questionnaire.
FactorMatrixOptions Fitted(double axisPower, double massPower, double complementWeight) {
  FactorMatrixOptions options;
  options.axisPower = axisPower;
  options.massPower = massPower;
  options.complementWeight = complementWeight;
  return options;
}

INSTANTIATE_TEST_SUITE_P(Options, QuantisedProjection,
                         ::testing::Values(Fitted(1.0, 0.5, 1.0), Fitted(1.0, 0.0, 1.0), Fitted(0.0, 0.5, 1.0),
                                           Fitted(0.5, 1.0, 1.0), Fitted(0.5, 0.5, 0.0)));

struct TargetCase {
  const char* what;
  Eigen::MatrixXd (*target)();
};

Eigen::MatrixXd AlikeLoadings() { return Eigen::MatrixXd::Constant(kPassageRows, kFactorAxes, 0.3); }
Eigen::MatrixXd SignPerRow() {
  Eigen::MatrixXd target(kPassageRows, kFactorAxes);
  for (int r = 0; r < kPassageRows; ++r)
    for (int j = 0; j < kFactorAxes; ++j) target(r, j) = (r % 2 ? 1.0 : -1.0) * (1 + (r * 31 + j * 17) % 50);
  return target;
}
Eigen::MatrixXd OneDominantRow() {
  Eigen::MatrixXd target = Eigen::MatrixXd::Constant(kPassageRows, kFactorAxes, 1e-4);
  target.row(7).setConstant(50);
  return target;
}
Eigen::MatrixXd OfRandomRemedies() {
  std::mt19937 random(9);
  const FactorMatrix matrix = BuildFactorMatrix(RandomRemedies(120, random));
  Eigen::MatrixXd target = matrix.axes.columnStandard;
  for (int j = 0; j < kFactorAxes; ++j) target.col(j) *= matrix.axes.singularValues(j);
  return target;
}

class ProjectionRange : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ProjectionRange, AdversarialProfilesStayWithinTheIntegerRanges) {
  const std::vector<PassageRow> rows = QuantisePassageMatrix(GetParam().target());
  const ProjectionBounds bounds = BoundProjection(rows);
  EXPECT_TRUE(bounds.WithinIntegerRanges());
  // ... and uses them: the tightest limit is nearly reached (up to the integer steps of m and w),
  // so no precision is thrown away.
  const double largest = *std::max_element(bounds.axisBound.begin(), bounds.axisBound.end());
  EXPECT_GT(std::max({largest / 32767, bounds.centredBound / 32767, bounds.squaresBound / 2147483647.0}),
            0.95);
  int which = 0;
  for (const SymptomProfile& profile : AdversarialProfiles()) ExpectNoOverflow(rows, profile, which++);
}

INSTANTIATE_TEST_SUITE_P(Targets, ProjectionRange,
                         ::testing::Values(TargetCase{"AlikeLoadings", AlikeLoadings},
                                           TargetCase{"SignPerRow", SignPerRow},
                                           TargetCase{"OneDominantRow", OneDominantRow},
                                           TargetCase{"OfRandomRemedies", OfRandomRemedies}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PassageMatrix, RowsWithoutLoadingsGetWeightOneAndEncodingRoundTrips) {
  Eigen::MatrixXd target = Eigen::MatrixXd::Zero(kPassageRows, kFactorAxes);
  target(0, 0) = 1;
  target(555, 37) = -2;
  const std::vector<PassageRow> rows = QuantisePassageMatrix(target);
  EXPECT_EQ(rows[1].weight, 1);
  EXPECT_EQ(rows[1].loadings, PassageRow{}.loadings);
  EXPECT_LE(rows[555].loadings[37], -120);  // the largest loading of a row is near -127 or 127
  EXPECT_GT(rows[0].loadings[0], 0);
  const std::vector<PassageRow> back = DecodePassageMatrix(EncodePassageMatrix(rows));
  for (int r = 0; r < kPassageRows; ++r) {
    EXPECT_EQ(back[r].weight, rows[r].weight);
    EXPECT_EQ(back[r].loadings, rows[r].loadings);
  }
}

}  // namespace
}  // namespace vermol::knowledge
