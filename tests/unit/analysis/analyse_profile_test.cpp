#include "analysis/analyse_profile.h"

#include <gtest/gtest.h>

#include "analysis/rounding.h"
#include "analysis_files.h"
#include "records/materia_medica_file.h"

namespace vermol {
namespace {

using test::AnalysisFiles;
using test::LoadAll;
using test::LoadedData;

class AnalyseProfileTest : public ::testing::Test {
 protected:
  void Load(int remedies = RemedyCount()) {
    files.PutPassageMatrix(11);
    files.PutMateriaMedica(12, remedies);
    LoadAll(data, fs);
  }
  AnalysisFiles files;
  PosixFileSystem fs{files.directory.Path()};
  LoadedData data;
};

TEST_F(AnalyseProfileTest, ARemedysOwnProfileRanksItFirstAsNotable) {
  Load();
  for (const int remedy : {1, 77, 398}) {
    PatientName name;
    SymptomProfile profile;
    GetRemedy(data.materiaMedica, remedy, name, profile);
    const Ranking ranking = RankProfile(profile, data.factors).ranking;
    EXPECT_EQ(ranking.rankedCount, kRankedRemedies);
    EXPECT_EQ(ranking.ranked[0].remedy, remedy);
    EXPECT_LT(ranking.ranked[0].uncertainty, 0.001) << remedy;
  }
}

TEST_F(AnalyseProfileTest, TheRulesCompleteTheCopyBeforeItIsProjected) {
  Load();
  SymptomProfile patient;
  patient[68] = 5;
  SymptomProfile completed = patient;
  completed[67] = 5;
  EXPECT_EQ(RankProfile(patient, data.factors).patient, RankProfile(completed, data.factors).patient);
}

// Symptom 14 alone projects onto nothing: every remedy ties, all of them chance.
TEST_F(AnalyseProfileTest, OnlySymptomFourteenGradedGivesNoLikeness) {
  Load();
  SymptomProfile patient;
  patient[14] = 6;
  const Ranking ranking = RankProfile(patient, data.factors).ranking;
  ASSERT_EQ(ranking.rankedCount, kRankedRemedies);
  EXPECT_EQ(ranking.ranked[0].remedy, 1);
  EXPECT_EQ(RoundToInt(ranking.ranked[0].uncertainty, 0, 999), 100);
  for (int e = 1; e < kRankedRemedies; ++e) {
    EXPECT_EQ(ranking.ranked[static_cast<std::size_t>(e)].uncertainty, ranking.ranked[0].uncertainty) << "one tied run";
  }
}

TEST_F(AnalyseProfileTest, NoAnalysisWithoutEveryRemedy) {
  const struct {
    const char* what;
    int remedies;  // in MMH.Vrm; 0: no file
    AnalysisObstacle obstacle;
  } cases[] = {
      {"no materia medica", 0, {AnalysisObstacle::Kind::kNoMateriaMedica}},
      {"too few remedies", 120, {AnalysisObstacle::Kind::kFewerRemedies, 120, 398}},
  };
  for (const auto& c : cases) {
    AnalysisFiles files;
    files.PutPassageMatrix(1);
    if (c.remedies > 0) files.PutMateriaMedica(2, c.remedies);
    PosixFileSystem fs(files.directory.Path());
    LoadedData data;
    LoadAll(data, fs);
    EXPECT_EQ(FindAnalysisObstacle(data.factors, data.materiaMedica), c.obstacle) << c.what;
  }
}

TEST_F(AnalyseProfileTest, AnUnmanagedMateriaMedicaIsNoBasis) {
  Load();
  EXPECT_EQ(FindAnalysisObstacle(data.factors, data.materiaMedica), std::nullopt);
  data.materiaMedica.managed = false;
  EXPECT_EQ(FindAnalysisObstacle(data.factors, data.materiaMedica), AnalysisObstacle{AnalysisObstacle::Kind::kNoMateriaMedica});
}

TEST(FindAnalysisObstacle, FactorDataNotLoadedComesFirst) {
  const FactorData none;
  const MateriaMedicaFile unmanaged;
  EXPECT_EQ(FindAnalysisObstacle(none, unmanaged), AnalysisObstacle{AnalysisObstacle::Kind::kNoFactorData});
}

}  // namespace
}  // namespace vermol
