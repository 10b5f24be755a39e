#include "analysis/analyse_profile.h"

#include <gtest/gtest.h>

#include "analysis_files.h"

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

TEST_F(AnalyseProfileTest, ARemedysOwnProfileRanksItFirstAndTheCallersProfileStays) {
  Load();
  for (const int remedy : {1, 77, 398}) {
    PatientName name;
    SymptomProfile profile;
    GetRemedy(data.materiaMedica, remedy, name, profile);
    const SymptomProfile copy = profile;
    ReportPages pages;
    AnalyseProfile(profile, data.factors, data.materiaMedica, pages);
    EXPECT_EQ(profile, copy);
    EXPECT_EQ(pages.line(2, 3).substr(0, 24), " 1/ " + std::string(name.begin(), name.end())) << remedy;
    EXPECT_EQ(pages.line(2, 3).substr(25, 14), "Notable       ") << remedy;
    EXPECT_EQ(pages.line(2, 14), "----------------------------");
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

TEST_F(AnalyseProfileTest, OnlySymptomFourteenGradedGivesNoLikeness) {
  Load();
  SymptomProfile patient;
  patient[14] = 6;
  ReportPages pages;
  AnalyseProfile(patient, data.factors, data.materiaMedica, pages);
  EXPECT_EQ(pages.line(2, 3), "---");
  EXPECT_EQ(pages.line(2, 4), " 1/ REMEDY001            Muy d\x82" "bil         ( 100 %)");
  for (int n = 5; n <= 13; ++n) EXPECT_EQ(pages.line(2, n).substr(0, 4), "    ") << "one tied run";
}

TEST_F(AnalyseProfileTest, NoAnalysisWithoutEveryRemedy) {
  const struct {
    const char* what;
    int remedies;  // in MMH.Vrm; 0: no file
    const char* line;
  } cases[] = {
      {"no materia medica", 0, "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) no est\xA0 disponible."},
      {"too few remedies", 120, "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) tiene 120 remedios de 398."},
  };
  for (const auto& c : cases) {
    AnalysisFiles files;
    files.PutPassageMatrix(1);
    if (c.remedies > 0) files.PutMateriaMedica(2, c.remedies);
    PosixFileSystem fs(files.directory.Path());
    LoadedData data;
    LoadAll(data, fs);
    SymptomProfile patient;
    patient[3] = 4;
    ReportPages pages;
    AnalyseProfile(patient, data.factors, data.materiaMedica, pages);
    EXPECT_EQ(pages.line(2, 1), c.line) << c.what;
    for (int n = 2; n <= ReportPages::kLines; ++n) EXPECT_EQ(pages.line(2, n), " ") << c.what;
  }
}

TEST_F(AnalyseProfileTest, AnUnmanagedMateriaMedicaIsNoBasis) {
  Load();
  data.materiaMedica.managed = false;
  SymptomProfile patient;
  patient[3] = 4;
  ReportPages pages;
  AnalyseProfile(patient, data.factors, data.materiaMedica, pages);
  EXPECT_EQ(pages.line(2, 1), "An\xA0lisis imposible: la materia m\x82" "dica (MMH.Vrm) no est\xA0 disponible.");
}

}  // namespace
}  // namespace vermol
