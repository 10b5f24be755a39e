// vermol-tool explain and questions on the sample data: the content of the two windows, and what
// they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/question_ranking.h"
#include "analysis/remedy_explanation.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "records/materia_medica_file.h"
#include "reports/explanation_text.h"
#include "reports/question_list_text.h"
#include "message_sink_doubles.h"
#include "run_tool.h"

namespace vermol {
namespace {

using test::ToolRun;

// The tool reads the same VERMOL_DATA_DIR that SampleData loads in this process, so the printed
// text and the expected text come from the same files.
const std::string kDir = std::string("--dir ") + VERMOL_DATA_DIR;

// Standard error is folded into run.out: the refusal test finds its messages there, and the exact
// comparisons also fail on a stray diagnostic.
ToolRun RunTool(const std::string& arguments) { return test::RunToolCommand(arguments + " 2>&1"); }

// Builds the profile text the tool takes: one character per symptom, '-' for unanswered, else the
// grade's digit. Symptoms count from 1, so {60, 7} puts '7' at index 59. A symptom must lie in
// 1..kMaxSymptoms and a grade in 0..9, as each answer has exactly one character.
std::string Profile(const std::vector<std::pair<int, int>>& grades) {
  std::string text(kMaxSymptoms, '-');
  for (const auto& [s, g] : grades) text[static_cast<std::size_t>(s - 1)] = static_cast<char>('0' + g);
  return text;
}

// The order of the pairs does not matter, since each writes its own position. The tests pass this
// one text to the tool and to ProfileOf, so both sides rank the same patient.
const std::string kPatient = Profile({{1, 8}, {60, 7}, {100, 6}, {160, 9}, {3, 4}});

// The inverse of Profile: '8' becomes grade 8, and a '-' leaves the entry as a new SymptomProfile
// has it. The text must hold at least kMaxSymptoms characters.
SymptomProfile ProfileOf(const std::string& text) {
  SymptomProfile profile;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const char c = text[static_cast<std::size_t>(s - 1)];
    if (c != '-') profile[s] = static_cast<std::int8_t>(c - '0');
  }
  return profile;
}

// The sample data loaded in this process, as the program loads it.
struct SampleData {
  // The order matters: the profile is initialised before the questionnaire load that takes it, and
  // the remedy coordinates come last because that call takes both the factors and the materia
  // medica filled just before. What the sink records is not checked here.
  SampleData() {
    PosixFileSystem files(VERMOL_DATA_DIR);
    test::RecordingSink sink;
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

// The library's lines are CP850 and the tool prints UTF-8, so each is converted and ended with a
// newline. The result is the whole output, fit for an exact comparison.
std::string Utf8Lines(const std::string& first, const std::vector<std::string>& lines) {
  std::string text = Cp850ToUtf8(first) + "\n";
  for (const std::string& line : lines) text += Cp850ToUtf8(line) + "\n";
  return text;
}

// The expected text is computed with the library's own functions rather than written out, so the
// test compares the tool with the window and does not fix the wording or the sample's ranking.
TEST(QuestionsTool, PrintsTheWindowsText) {
  const SampleData data;
  const SymptomProfile patient = ProfileOf(kPatient);
  const std::vector<Question> questions =
      RankQuestions(patient, data.factors, RemedyPictures(data.factors, data.materiaMedica),
                    [&](int s) { return data.quest.Reachable(s); }, 4);
  // Stops here if the sample gives fewer than four questions; questions[0] is read below, and the
  // count must match the tool's --count 4.
  ASSERT_EQ(questions.size(), 4u);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    for (const std::string& line : QuestionLines(questions[i], static_cast<int>(i) + 1, data.quest,
                                                 [&](int r) { return data.materiaMedica.image.Name(r); }))
      lines.push_back(line);
  }
  const ToolRun run = RunTool("questions " + kDir + " --profile " + kPatient + " --count 4");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, Utf8Lines(std::string(QuestionListHeading(questions)), lines));

  const ToolRun json = RunTool("questions " + kDir + " --profile " + kPatient + " --count 4 --json");
  ASSERT_EQ(json.exitCode, 0) << json.out;
  EXPECT_NE(json.out.find("{\"symptom\": " + std::to_string(questions[0].symptom) + ", \"text\": "), std::string::npos);
  EXPECT_EQ(json.out.front(), '[');
  // Each question carries the probability's first after either answer, as the window shows them.
  const auto name = [&](int r) { return Cp850ToUtf8(TrimmedName(data.materiaMedica.image.Name(r))); };
  for (const Question& q : questions) {
    SCOPED_TRACE(q.symptom);
    // The comma after the number keeps symptom 1 from matching symptom 10 or 160.
    const std::size_t at = json.out.find("{\"symptom\": " + std::to_string(q.symptom) + ",");
    ASSERT_NE(at, std::string::npos);
    // Cuts the output at the object's first closing brace, so a name belonging to another question
    // cannot satisfy the checks.
    const std::string line = json.out.substr(at, json.out.find('}', at) - at);
    EXPECT_NE(line.find("\"posteriorIfPresent\": \"" + name(q.posteriorIfPresent) + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"posteriorIfAbsent\": \"" + name(q.posteriorIfAbsent) + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"information\": "), std::string::npos) << line;
  }
}

// The remedies an answers line names: "si presente (g) : NAME   si ausente : NAME".
std::pair<std::string, std::string> AnswerNames(const std::string& line) {
  // The offsets below are the lengths of these markers, 4 and 13 characters. From ") : NUX VOMICA
  // si ausente : IGNATIA" come "NUX VOMICA", once its padding is trimmed, and "IGNATIA".
  const std::size_t present = line.find(") : "), absent = line.find("si ausente : ");
  // A line without both markers gives two empty names. They would compare equal, so the caller
  // checks for emptiness first.
  if (present == std::string::npos || absent == std::string::npos) return {};
  // For text of spaces alone the search gives npos, and npos + 1 is 0, so everything is erased.
  const auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
  return {trimmed(line.substr(present + 4, absent - present - 4)), trimmed(line.substr(absent + 13))};
}

// Only text ended by a newline counts as a line: "a\nb\n" gives two lines, and "a\nb" gives only
// "a".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(text.substr(at, end - at));
  return lines;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A thin consultation where some answers, either way, would put the same other remedy first: such
// questions once filled the list (on an earlier sample, ten of them read NUX VOMICA both ways). And
// one whose first place no answer moves: the list then says so and gives the questions that split
// the first three.
TEST(QuestionsTool, ListsOnlyQuestionsThatChangeTheFirstPlaceOrSaysNoneDoes) {
  const SampleData data;
  const std::string split = Profile({{1, 7}, {2, 0}, {3, 8}, {4, 0}, {5, 0}, {6, 6}, {10, 5}, {17, 9},
                                     {18, 7}, {35, 8}, {36, 7}, {43, 4}, {197, 6}});
  {
    const SymptomProfile patient = ProfileOf(split);
    // The block proves that this profile puts the filter to the test: with every rank allowed,
    // some questions give the same first remedy both ways and some answer moves the present first.
    // Without both, the tool's list could look right with no filtering at all.
    const int first = RankProfile(patient, data.factors).ranking.ranked[0].remedy;
    const std::vector<Question> all = RankQuestions(patient, data.factors, RemedyPictures(data.factors, data.materiaMedica),
                                                    [&](int s) { return data.quest.Reachable(s); }, kMaxSymptoms);
    ASSERT_TRUE(std::any_of(all.begin(), all.end(), [&](const Question& q) { return q.firstIfPresent == q.firstIfAbsent; }))
        << "some questions leave the first place alone whichever way they go";
    ASSERT_TRUE(std::any_of(all.begin(), all.end(), [&](const Question& q) { return q.firstIfPresent != first; }));
  }
  // The sample's NUX VOMICA, but for 5 symptoms it lacks left unanswered.
  std::string settled;
  for (int r = 1; r <= data.materiaMedica.image.Count(); ++r) {
    if (TrimmedName(data.materiaMedica.image.Name(r)) != "NUX VOMICA") continue;
    const SymptomProfile picture = data.materiaMedica.image.Profile(r);
    for (int s = 1, left = 0; s <= kMaxSymptoms; ++s) {
      // The first five symptoms with grade 0 in the picture become '-', and so do those with a
      // negative grade; the other grades are copied as digits.
      const bool leave = picture[s] == 0 && left < 5;
      left += leave;
      settled += picture[s] < 0 || leave ? '-' : static_cast<char>('0' + picture[s]);
    }
  }
  // Holds only if exactly one remedy bears the name: none would leave the text empty, and two
  // would double its length.
  ASSERT_EQ(settled.size(), static_cast<std::size_t>(kMaxSymptoms));

  struct Case {
    const char* what;
    std::string profile;
    bool separates;
    std::size_t listed;
  };
  // No --count is passed below, so 10 and 5 are the numbers the tool lists by itself.
  const Case cases[] = {{"answers that change the first place exist", split, true, 10},
                        {"no answer changes the first place", settled, false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = RunTool("questions " + kDir + " --profile " + c.profile);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> lines = Lines(run.out);
    // One heading and two lines for each question: 21 lines for ten questions, 11 for five.
    ASSERT_EQ(lines.size(), 1 + 2 * c.listed) << run.out;
    EXPECT_EQ(lines[0], Cp850ToUtf8(c.separates ? kQuestionListHeading : kNothingChangesFirst));
    for (std::size_t i = 2; i < lines.size(); i += 2) {
      const auto [present, absent] = AnswerNames(lines[i]);
      ASSERT_FALSE(present.empty()) << lines[i];
      // Checked in both directions: the names differ on every line when the heading promises a
      // change, and are equal on every line when it says there is none.
      EXPECT_EQ(present != absent, c.separates) << lines[i];
    }
    const ToolRun json = RunTool("questions " + kDir + " --profile " + c.profile + " --json");
    ASSERT_EQ(json.exitCode, 0) << json.out;
    EXPECT_EQ(Count(json.out, c.separates ? "\"separatesFirst\": true," : "\"separatesFirst\": false,"), c.listed) << json.out;
  }
}

TEST(ExplainTool, APlaceAndTheRemedysNameGiveTheWindowsText) {
  const SampleData data;
  const SymptomProfile patient = ProfileOf(kPatient);
  const Ranking ranking = RankProfile(patient, data.factors).ranking;
  // Place 3 for the tool is index 2 here.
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
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // CP850 letters above 127 can be in a plain char.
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

// Each command spoils one part of a usable one: the remedy missing, out of the places or unknown,
// the profile's length or characters, the directory, the count, an extra option.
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
    // rfind from position 0 can match only at the start, so the message must come before any other
    // output.
    EXPECT_EQ(run.out.rfind("vermol-tool: ", 0), 0u) << arguments << "\n" << run.out;
  }
}

}  // namespace
}  // namespace vermol
