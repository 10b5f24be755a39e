// The materia medica and factor matrix built through vermol-tool, read back by the program's loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "analysis/factor_data.h"
#include "knowledge/materia_medica_build.h"
#include "knowledge_test_files.h"
#include "platform/system/posix_file_system.h"
#include "records/materia_medica_file.h"
#include "terminal_run.h"
#include "tool_run.h"

namespace vermol::knowledge {
namespace {

std::string NameText(const PatientName& name) { return std::string(name.begin(), name.end()); }

// Runs of blanks made one.
std::string Collapsed(const std::string& text) {
  std::string collapsed;
  for (char c : text)
    if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
  return collapsed;
}

class MmhBuild : public ::testing::Test {
 protected:
  void SetUp() override { symptoms_ = dir_.Write("symptoms.tsv", testing::SymptomTable()); }

  testing::ToolRun Build(const std::string& source, const std::string& output = "MMH.Vrm",
                         const std::string& options = "") {
    return testing::RunTool(dir_, "mmh build " + dir_.Write("src.txt", source) + " --symptoms " + symptoms_ +
                                      " -o " + dir_.Path(output) + options);
  }

  // Twelve remedies on symptoms 1 to 30 (all answer 14 and 100, the latter as absent), then the
  // factor matrix from them.
  testing::ToolRun BuildBoth(const std::string& passageOptions = "") {
    std::string source;
    for (int i = 0; i < 12; ++i) {
      source += "= R" + std::to_string(10 + i) + "\n";
      for (int s = 1; s <= 30; ++s)
        if (s != 14 && (s * 7 + i * 3) % 5 < 2)
          source += std::to_string(s) + ":" + std::to_string((s + i) % 10) + " ";
      source += "14:9 s100:0\n";
    }
    const auto built = Build(source);
    if (built.exitCode != 0) return built;
    return testing::RunTool(
        dir_, "passage build --mmh " + dir_.Path("MMH.Vrm") + " -o " + dir_.Path("Passage7.Dta") + passageOptions);
  }

  // The sample questionnaire beside the files, for what needs the symptoms' pages.
  void CopySampleQuestionnaire() {
    for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt"})
      std::filesystem::copy_file(std::filesystem::path(VERMOL_DATA_DIR) / name, dir_.Path(name));
  }

  int LoadedAxes(int row) {
    PosixFileSystem files(dir_.Root().string());
    FactorData data;
    LoadPassageMatrix(data, files, [](std::string_view name) { FAIL() << "missing " << name; });
    int loaded = 0;
    for (int axis = 1; axis <= kFactorAxes; ++axis) loaded += RowLoading(*data.passageMatrix, row, axis) != 0;
    return loaded;
  }

  SymptomProfile StoredProfile(int remedy) {
    PosixFileSystem files(dir_.Root().string());
    testing::RecordingSink messages;
    MateriaMedicaFile file;
    LoadMateriaMedicaFile(file, files, messages);
    PatientName name;
    SymptomProfile profile;
    GetRemedy(file, remedy, name, profile);
    return profile;
  }

  testing::ScratchDirectory dir_;
  std::string symptoms_;
};

TEST_F(MmhBuild, RoundTripGivesBackNamesGradesAndByteOrder) {
  const auto run = Build(
      "= NUX VOMICA\nsed:3 s1:0\n"
      "= ARNICA\nfiebre:9\n"
      "= ARNICA MONTANA\n278:1 s14:2\n"
      "= AB\ns2:5\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("398"), std::string::npos) << "a short materia medica is pointed out: " << run.err;

  PosixFileSystem files(dir_.Root().string());
  testing::RecordingSink messages;
  MateriaMedicaFile file;
  LoadMateriaMedicaFile(file, files, messages);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_TRUE(file.managed);
  ASSERT_EQ(file.image.Count(), 4);
  EXPECT_EQ(file.image.Version(), "2.7 (10.2004)");
  EXPECT_EQ(file.image.FirstNameByte(0), kNoPendingMark);

  // Stored names are blank-padded, so a name sorts before the longer names it is a prefix of.
  const char* expected[] = {"AB                  ", "ARNICA              ", "ARNICA MONTANA      ",
                            "NUX VOMICA          "};
  for (int i = 1; i <= 4; ++i) {
    PatientName name;
    SymptomProfile profile;
    GetRemedy(file, i, name, profile);
    EXPECT_EQ(NameText(name), expected[i - 1]);
    EXPECT_EQ(file.image.Stamp(i), kBuildStamp);
  }
  PatientName name;
  SymptomProfile profile;
  GetRemedy(file, 3, name, profile);
  SymptomProfile montana;
  montana[278] = 1;
  montana[14] = 2;
  EXPECT_EQ(profile, montana);
  GetRemedy(file, 4, name, profile);
  EXPECT_EQ(profile[7], 3);
  EXPECT_EQ(profile[1], 0);
  EXPECT_EQ(profile[2], kUnanswered);
}

TEST_F(MmhBuild, SameSourcesGiveTheSameBytes) {
  const std::string source = "= B\ns1:1\n= A\ns2:2 fiebre:0\n";
  ASSERT_EQ(Build(source, "one.Vrm").exitCode, 0);
  ASSERT_EQ(Build(source, "two.Vrm").exitCode, 0);
  EXPECT_EQ(testing::FileText(dir_.Path("one.Vrm")), testing::FileText(dir_.Path("two.Vrm")));
}

TEST_F(MmhBuild, CompleteAppliesTheConsistencyRulesToEveryPicture) {
  // Symptoms 1 and 2 exclude each other; 68 implies 67.
  struct Case {
    const char* options;
    int second, implied;
  };
  for (const Case& c : {Case{"", kUnanswered, kUnanswered}, Case{" --complete", 0, 7}}) {
    ASSERT_EQ(Build("= A\n1:5 68:7\n", "MMH.Vrm", c.options).exitCode, 0) << c.options;
    const SymptomProfile profile = StoredProfile(1);
    EXPECT_EQ(profile[1], 5) << c.options;
    EXPECT_EQ(profile[2], c.second) << c.options;
    EXPECT_EQ(profile[67], c.implied) << c.options;
  }
}

TEST_F(MmhBuild, WarnsOfSymptomsNoPictureOrOnlyOneHas) {
  // s2 is only excluded and s4 unanswered: no picture has either; symptom 3 is B's alone; 14 is a
  // patient datum, never analysed.
  const auto run = Build("= A\ns1:5 s2:0 s14:3\n= B\ns1:3 fiebre:4 s2:0\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("warning: symptoms graded in no picture (275), so answering them changes no "
                         "result: s2 s4 s5 "),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("s13 s15 "), std::string::npos) << "symptom 14 is not analysed: " << run.err;
  EXPECT_NE(run.err.find("warning: symptoms that only one picture has (1): fiebre (B)\n"), std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir_.Path("MMH.Vrm")));
}

TEST_F(MmhBuild, FaultNamesFileAndLineAndWritesNothing) {
  const auto run = Build("= ARNICA\ns1:1\nfrio:2\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(dir_.Path("src.txt") + ":3: unknown symptom 'frio'"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("MMH.Vrm")));
}

TEST_F(MmhBuild, PassageBuildWritesTheFactorMatrixOfTheMateriaMedica) {
  const auto run = BuildBoth(" --complement-weight 1");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("inertia"), std::string::npos) << run.out;

  PosixFileSystem files(dir_.Root().string());
  FactorData data;
  LoadPassageMatrix(data, files, [](std::string_view name) { FAIL() << "missing " << name; });
  ASSERT_EQ(std::filesystem::file_size(dir_.Path("Passage7.Dta")), kPassageMatrixSize);
  // Symptom 14, symptoms no remedy answers (31 and up) and the presence of symptom 100, absent
  // everywhere, say nothing; its complement does.
  for (int row : {27, 28, 61, 62, 199, 555, 556}) {
    EXPECT_EQ(RowWeight(*data.passageMatrix, row), 1) << row;
    for (int axis = 1; axis <= kFactorAxes; ++axis) EXPECT_EQ(RowLoading(*data.passageMatrix, row, axis), 0);
  }
  for (int row : {1, 2, 200}) EXPECT_GT(LoadedAxes(row), 0) << row;
}

TEST_F(MmhBuild, ComplementsAreLeftOutOfTheFitAndWeightedByTheRefinement) {
  ASSERT_EQ(BuildBoth().exitCode, 0);
  EXPECT_GT(LoadedAxes(1), 0);
  EXPECT_EQ(LoadedAxes(2), 0) << "the fit alone leaves complement rows out";
  CopySampleQuestionnaire();
  // Every step kept, as held-out patients of so small a world may keep none.
  const auto refined = BuildBoth(" --quest-dir " + dir_.Root().string() + " --train-steps 20 --validation-patients 0");
  ASSERT_EQ(refined.exitCode, 0) << refined.err;
  EXPECT_GT(LoadedAxes(2), 0) << "denying symptom 1 now counts";
  EXPECT_EQ(LoadedAxes(27) + LoadedAxes(28), 0) << "symptom 14 never takes part";

  const auto noQuestionnaire = BuildBoth(" --quest-dir " + dir_.Path("nowhere"));
  EXPECT_EQ(noQuestionnaire.exitCode, 2);
  EXPECT_NE(noQuestionnaire.err.find("the questionnaire cannot be read (missing QUEST-es.Txt)"), std::string::npos)
      << noQuestionnaire.err;
}

TEST_F(MmhBuild, EvaluatePrintsTheQualityTableOfADataDirectory) {
  ASSERT_EQ(BuildBoth().exitCode, 0);
  CopySampleQuestionnaire();
  const auto run = testing::RunTool(dir_, "evaluate --dir " + dir_.Root().string() + " --seeds 2 --sections-seed 7");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // Rows compared with the padding of their columns collapsed: the labels set the width.
  const std::string out = Collapsed(run.out);
  for (const char* row :
       {"| own picture | factor analysis | 12 |", "| own picture | sum of grades | 12 |",
        "| own picture | rarity-weighted | 12 |", "| own picture | cosine | 12 |",
        "| present only, seeds 1+2 | factor analysis | 24 |", "| whole sections, seeds 7+2 | cosine | 24 |",
        "| keynotes in noise, seeds 1+2 | rarity-weighted | 24 |",
        "| keynotes missing, seeds 1+2 | sum of grades | 24 |",
        // Twelve remedies: the 60 largest are all of them.
        "| own picture, 60 largest | cosine | 12 |", "| keynotes missing, 60 largest | factor analysis | 24 |",
        // The monotone answers after the main table.
        "| factor analysis | denied |", "| cosine | affirmed |", "Monotone answers measured in"})
    EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("RemedVp7.Dta")))
      << "evaluation leaves the directory as it is";
  const std::string without =
      testing::RunTool(dir_, "evaluate --dir " + dir_.Root().string() + " --seeds 1 --largest 0 --no-monotone").out;
  EXPECT_EQ(without.find("largest"), std::string::npos) << without;
  EXPECT_EQ(without.find("denied"), std::string::npos) << without;

  const std::string cases = dir_.Write("cases.txt", "= R10\ns2:9 s5:4 s6:3\n= R11\ns4:7\n");
  const auto withCases = testing::RunTool(dir_, "evaluate --dir " + dir_.Root().string() + " --seeds 0 --cases " +
                                                    cases + " --symptoms " + symptoms_);
  ASSERT_EQ(withCases.exitCode, 0) << withCases.err;
  for (const char* row : {"| classical cases, as written | factor analysis | 2 |",
                          "| classical cases, pages answered | sum of grades | 2 |",
                          "| classical cases, 2 strongest out, as written | cosine | 2 |",
                          "| classical cases, 3 strongest out, pages answered | rarity-weighted | 2 |"})
    EXPECT_NE(Collapsed(withCases.out).find(row), std::string::npos) << row << "\n" << withCases.out;
  EXPECT_EQ(withCases.out.find("present only"), std::string::npos) << "no simulated patients with --seeds 0";
  EXPECT_EQ(testing::RunTool(dir_, "evaluate --dir " + dir_.Root().string() + " --cases " + cases).exitCode, 2)
      << "cases need the symptom table for their keys";

  std::filesystem::remove(dir_.Path("Passage7.Dta"));
  const auto missing = testing::RunTool(dir_, "evaluate --dir " + dir_.Root().string());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("missing Passage7.Dta"), std::string::npos) << missing.err;
}

TEST_F(MmhBuild, EvaluateQuestionsSimulatesConsultationsForEveryWayOfAsking) {
  ASSERT_EQ(BuildBoth().exitCode, 0);
  CopySampleQuestionnaire();
  const auto run = testing::RunTool(dir_, "evaluate --dir " + dir_.Root().string() + " --questions");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> rows;
  for (const char* way : {"| question list     |", "| leading keynote   |", "| random symptom    |", "| true keynote      |"}) {
    const std::size_t at = run.out.find(way);
    ASSERT_NE(at, std::string::npos) << way << "\n" << run.out;
    rows.push_back(run.out.substr(at, run.out.find('\n', at) - at));
    EXPECT_EQ(rows.back().substr(21, 16), "            12 |") << "one consultation per remedy: " << rows.back();
  }
  // Before any question every way stands at the same start.
  for (const std::string& row : rows) EXPECT_EQ(row.substr(37, 17), rows[0].substr(37, 17)) << row;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("RemedVp7.Dta")));
}

// The refinement and the evaluation share their work among threads in chunks of their own: the
// same bytes and the same tables whatever the number of threads.
TEST_F(MmhBuild, ThreadsChangeNeitherTheFactorMatrixNorTheEvaluation) {
  CopySampleQuestionnaire();
  const std::string refined = " --quest-dir " + dir_.Root().string() + " --train-steps 12 --train-patients 6";
  ASSERT_EQ(BuildBoth(refined + " --threads 1").exitCode, 0);
  const std::string oneThread = testing::FileText(dir_.Path("Passage7.Dta"));
  for (const char* threads : {" --threads 3", " --threads 8"}) {
    const auto run = BuildBoth(refined + threads);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(testing::FileText(dir_.Path("Passage7.Dta")) == oneThread) << threads;
  }
  const std::string directory = " --dir " + dir_.Root().string();
  for (const char* kind : {" --seeds 3", " --questions --consultations 2"}) {
    const auto one = testing::RunTool(dir_, "evaluate" + directory + kind + " --threads 1");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const auto three = testing::RunTool(dir_, "evaluate" + directory + kind + " --threads 3");
    // All but the line that gives the time the monotone answers took.
    const auto withoutTime = [](const std::string& text) { return text.substr(0, text.find("\nMonotone answers measured")); };
    EXPECT_EQ(withoutTime(three.out), withoutTime(one.out)) << kind;
  }
}

// Long work shows its progress where someone watches it, and keeps logs and pipes clean.
TEST_F(MmhBuild, ProgressShowsOnATerminalAndNowhereElse) {
  CopySampleQuestionnaire();
  ASSERT_EQ(BuildBoth().exitCode, 0);
  const std::string refine = "passage build --mmh " + dir_.Path("MMH.Vrm") + " -o " + dir_.Path("P.Dta") +
                             " --quest-dir " + dir_.Root().string() + " --train-steps 20 --train-patients 4";
  const std::string evaluate = "evaluate --dir " + dir_.Root().string() + " --seeds 2";
  struct Case {
    std::string command;
    std::vector<std::string> phases;
  };
  const Case cases[] = {
      {refine, {"simulating patients", "refining the factor matrix"}},
      {evaluate, {"ranking simulated patients", "asking one more answer"}},
      {"evaluate --dir " + dir_.Root().string() + " --questions", {"simulating consultations"}},
  };
  for (const Case& c : cases) {
    const auto shown = testing::RunOnTerminal(c.command, dir_.Path("shown.out"));
    ASSERT_EQ(shown.exitCode, 0) << c.command << "\n" << shown.terminal;
    for (const std::string& phase : c.phases)
      EXPECT_NE(shown.terminal.find("\r" + phase + " ["), std::string::npos) << phase << ": " << shown.terminal;
    EXPECT_NE(shown.terminal.find("] 100 %"), std::string::npos) << shown.terminal;
    // The line is cleared at the end, and the results on standard output are the same as ever.
    EXPECT_EQ(shown.terminal.substr(shown.terminal.size() - 4), "\r\033[K") << shown.terminal;
    const auto piped = testing::RunTool(dir_, c.command);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err, "") << c.command;
    if (c.command != evaluate) {  // evaluate also times itself
      EXPECT_EQ(shown.out, piped.out) << c.command;
    }
  }
}

TEST_F(MmhBuild, PassageBuildRefusesWhatIsNotARecordFile) {
  const auto run = testing::RunTool(dir_, "passage build --mmh " + symptoms_ + " -o " + dir_.Path("P.Dta"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("not a 65383-byte record file"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("P.Dta")));
}

}  // namespace
}  // namespace vermol::knowledge
