// vermol-tool explain and questions on the sample data: the content of the two windows, and what
// they refuse.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/question_ranking.h"
#include "analysis/remedy_explanation.h"
#include "platform/system/message_sink.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "records/materia_medica_file.h"
#include "reports/explanation_text.h"
#include "reports/question_list_text.h"
#include "run_tool.h"

namespace vermol {
namespace {

using test::ToolRun;

const std::string kDir = std::string("--dir ") + VERMOL_DATA_DIR;

ToolRun RunTool(const std::string& arguments) { return test::RunToolCommand(arguments + " 2>&1"); }

std::string Profile(const std::vector<std::pair<int, int>>& grades) {
  std::string text(kMaxSymptoms, '-');
  for (const auto& [s, g] : grades) text[static_cast<std::size_t>(s - 1)] = static_cast<char>('0' + g);
  return text;
}

const std::string kPatient = Profile({{1, 8}, {60, 7}, {100, 6}, {160, 9}, {3, 4}});

SymptomProfile ProfileOf(const std::string& text) {
  SymptomProfile profile;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const char c = text[static_cast<std::size_t>(s - 1)];
    if (c != '-') profile[s] = static_cast<std::int8_t>(c - '0');
  }
  return profile;
}

class QuietSink : public MessageSink {
 public:
  using MessageSink::Show;
  std::uint16_t Show(std::string_view, std::span<const std::int32_t>, std::uint16_t) override { return 11; }
};

// The sample data loaded in this process, as the program loads it.
struct SampleData {
  SampleData() {
    PosixFileSystem files(VERMOL_DATA_DIR);
    QuietSink sink;
    InitProfile(profile);
    LoadQuestionnaire(quest, profile, files, sink, [](std::string_view) {});
    LoadPassageMatrix(factors, files, [](std::string_view) {});
    LoadMateriaMedicaFile(materiaMedica, files, sink);
    LoadRemedyCoordinates(factors, materiaMedica, files, sink);
  }
  Questionnaire quest;
  ProfileState profile;
  FactorData factors;
  MateriaMedicaFile materiaMedica;
};

std::string Utf8Lines(const std::string& first, const std::vector<std::string>& lines) {
  std::string text = Cp850ToUtf8(first) + "\n";
  for (const std::string& line : lines) text += Cp850ToUtf8(line) + "\n";
  return text;
}

TEST(QuestionsTool, PrintsTheWindowsText) {
  const SampleData data;
  const SymptomProfile patient = ProfileOf(kPatient);
  const std::vector<Question> questions =
      RankQuestions(patient, data.factors, RemedyPictures(data.factors, data.materiaMedica),
                    [&](int s) { return data.quest.Reachable(s); }, 4);
  ASSERT_EQ(questions.size(), 4u);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    for (const std::string& line : QuestionLines(questions[i], static_cast<int>(i) + 1, data.quest,
                                                 [&](int r) { return data.materiaMedica.image.Name(r); }))
      lines.push_back(line);
  }
  const ToolRun run = RunTool("questions " + kDir + " --profile " + kPatient + " --count 4");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, Utf8Lines(std::string(kQuestionListHeading), lines));

  const ToolRun json = RunTool("questions " + kDir + " --profile " + kPatient + " --count 4 --json");
  ASSERT_EQ(json.exitCode, 0) << json.out;
  EXPECT_NE(json.out.find("{\"symptom\": " + std::to_string(questions[0].symptom) + ", \"text\": "), std::string::npos);
  EXPECT_EQ(json.out.front(), '[');
}

TEST(ExplainTool, APlaceAndTheRemedysNameGiveTheWindowsText) {
  const SampleData data;
  const SymptomProfile patient = ProfileOf(kPatient);
  const Ranking ranking = RankProfile(patient, data.factors).ranking;
  const int remedy = ranking.ranked[2].remedy;
  const ExplainedRemedy explained = RemedyInRanking(ranking, remedy, data.materiaMedica.image.Name(remedy));
  const std::string expected = Utf8Lines(
      ExplanationTitle(explained),
      ExplanationLines(ExplainRemedy(patient, data.materiaMedica.image.Profile(remedy), data.quest.SymptomCount()),
                       explained, data.quest));

  const ToolRun byPlace = RunTool("explain " + kDir + " --profile " + kPatient + " --remedy 3");
  ASSERT_EQ(byPlace.exitCode, 0) << byPlace.out;
  EXPECT_EQ(byPlace.out, expected);
  std::string name = TrimmedName(explained.name);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const ToolRun byName = RunTool("explain " + kDir + " --profile " + kPatient + " --remedy '" + name + "'");
  EXPECT_EQ(byName.out, expected) << "a name in small letters names the same remedy";

  const ToolRun json = RunTool("explain " + kDir + " --profile " + kPatient + " --remedy 3 --json");
  ASSERT_EQ(json.exitCode, 0) << json.out;
  EXPECT_NE(json.out.find("\"remedy\": " + std::to_string(remedy) + ",\n  \"name\": "), std::string::npos);
  EXPECT_NE(json.out.find("\"place\": 3,"), std::string::npos);
  for (const char* list : {"\"agreeing\": [", "\"patientOnly\": [", "\"notAsked\": [", "\"denied\": ["})
    EXPECT_NE(json.out.find(list), std::string::npos) << list;
}

TEST(ConsultationTools, RefuseWhatTheyCannotUse) {
  const std::string profile = " --profile " + kPatient;
  const std::vector<std::string> refused = {
      "explain " + kDir + profile,
      "explain " + kDir + profile + " --remedy 11",
      "explain " + kDir + profile + " --remedy 0",
      "explain " + kDir + profile + " --remedy 'NO SUCH REMEDY'",
      "explain " + kDir + " --profile " + std::string(277, '-') + " --remedy 1",
      "explain --dir /nonexistent-vermol" + profile + " --remedy 1",
      "questions " + kDir + profile + " --count 0",
      "questions " + kDir + profile + " --count many",
      "questions " + kDir + " --profile " + std::string(278, 'x'),
      "questions " + kDir + profile + " --extra",
  };
  for (const std::string& arguments : refused) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_EQ(run.out.rfind("vermol-tool: ", 0), 0u) << arguments << "\n" << run.out;
  }
}

}  // namespace
}  // namespace vermol
