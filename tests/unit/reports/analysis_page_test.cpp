#include <gtest/gtest.h>

#include <string>

#include "../analysis/analysis_files.h"
#include "records/materia_medica_file.h"
#include "reports/result_listing.h"

namespace vermol {
namespace {

TEST(AnalysisObstacleText, EachObstacleInItsOwnWords) {
  using Kind = AnalysisObstacle::Kind;
  const struct {
    AnalysisObstacle obstacle;
    const char* line;
  } cases[] = {
      {{Kind::kNoFactorData}, "An\xA0lisis imposible: los datos factoriales (Passage7.Dta) no est\xA0n cargados."},
      {{Kind::kNoMateriaMedica}, "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) no est\xA0 disponible."},
      {{Kind::kFewerRemedies, 120, 398}, "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) tiene 120 remedios de 398."},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalysisObstacleText(c.obstacle), c.line);
}

// Without a basis for the analysis page 2 holds the obstacle's line and nothing else.
TEST(AnalyseProfile, AnObstacleIsTheOnlyLineOfPageTwo) {
  const FactorData none;
  const MateriaMedicaFile unmanaged;
  SymptomProfile patient;
  patient[3] = 4;
  ReportPages pages;
  EXPECT_FALSE(AnalyseProfile(patient, none, unmanaged, pages));
  EXPECT_EQ(pages.line(2, 1), AnalysisObstacleText({AnalysisObstacle::Kind::kNoFactorData}));
  for (int n = 2; n <= ReportPages::kLines; ++n) EXPECT_EQ(pages.line(2, n), " ") << n;
  for (int n = 1; n <= ReportPages::kLines; ++n) EXPECT_EQ(pages.line(1, n), " ") << "page 1 untouched";
}

// The analysis and its page together, on a synthetic factor matrix and materia medica.
class AnalysisPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.PutPassageMatrix(11);
    files.PutMateriaMedica(12);
    test::LoadAll(data, fs);
  }
  test::AnalysisFiles files;
  PosixFileSystem fs{files.directory.Path()};
  test::LoadedData data;
};

TEST_F(AnalysisPageTest, ARemedysOwnProfileHeadsThePageAndTheCallersProfileStays) {
  for (const int remedy : {1, 77, 398}) {
    PatientName name;
    SymptomProfile profile;
    GetRemedy(data.materiaMedica, remedy, name, profile);
    const SymptomProfile copy = profile;
    ReportPages pages;
    ASSERT_TRUE(AnalyseProfile(profile, data.factors, data.materiaMedica, pages));
    EXPECT_EQ(profile, copy);
    EXPECT_EQ(pages.line(2, 3).substr(0, 24), " 1/ " + std::string(name.begin(), name.end())) << remedy;
    EXPECT_EQ(pages.line(2, 3).substr(25, 14), "Notable       ") << remedy;
    EXPECT_EQ(pages.line(2, 14), "----------------------------");
  }
}

TEST_F(AnalysisPageTest, OnlySymptomFourteenGradedListsOneTiedRunOfChance) {
  SymptomProfile patient;
  patient[14] = 6;
  ReportPages pages;
  AnalyseProfile(patient, data.factors, data.materiaMedica, pages);
  EXPECT_EQ(pages.line(2, 3), "---");
  EXPECT_EQ(pages.line(2, 4), " 1/ REMEDY001            Muy d\x82" "bil         ( 100 %)");
  for (int n = 5; n <= 13; ++n) EXPECT_EQ(pages.line(2, n).substr(0, 4), "    ") << "one tied run";
}

TEST_F(AnalysisPageTest, TooFewRemediesIsTheOnlyLine) {
  test::AnalysisFiles few;
  few.PutPassageMatrix(1);
  few.PutMateriaMedica(2, 120);
  PosixFileSystem fewFs(few.directory.Path());
  test::LoadedData fewData;
  test::LoadAll(fewData, fewFs);
  SymptomProfile patient;
  patient[3] = 4;
  ReportPages pages;
  EXPECT_FALSE(AnalyseProfile(patient, fewData.factors, fewData.materiaMedica, pages));
  EXPECT_EQ(pages.line(2, 1), "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) tiene 120 remedios de 398.");
  for (int n = 2; n <= ReportPages::kLines; ++n) EXPECT_EQ(pages.line(2, n), " ");
}

}  // namespace
}  // namespace vermol
