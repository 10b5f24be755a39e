// vermol-tool questions [--dir DIR] --profile TEXT|--dossier NAME [--count K] [--json]
// What the "Preguntas" window shows: the unanswered symptoms whose answer would most likely leave
// the right remedy first, each with the remedy either answer would put first, and its heading
// (which says when no answer changes the first remedy). --json marks each question separatesFirst
// and gives the remedy each answer would put first under the probability too, and the expected
// information gain (bits) that breaks ties between questions of equal worth.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/consultation_data.h"
#include "analysis/profile_text.h"
#include "analysis/question_ranking.h"
#include "platform/terminal/cp850.h"
#include "reports/explanation_text.h"
#include "reports/question_list_text.h"
#include "reports/symptom_text.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

struct QuestionsOptions {
  ProfileOptions source;
  int count = kQuestionsListed;
  bool json = false;
  void Declare(CommandLine& line) {
    source.Declare(line);
    line.Option("--count", count, "K", "how many questions").Range(1, kMaxSymptoms);
    line.Flag("--json", json, "prints the questions as JSON");
  }
};

int Questions(const QuestionsOptions& options) {
  std::string problem;
  const std::optional<std::string> text = options.source.Text(problem);
  if (!text) return Fail(problem);
  const std::optional<SymptomProfile> profile = ParseProfileText(*text);
  const int count = options.count;
  const bool json = options.json;
  ConsultationData data;
  if (const auto failure = LoadConsultationData(options.source.dir, data)) return Fail(*failure);

  const std::vector<SymptomProfile> pictures = RemedyPictures(data.factors, data.materiaMedica);
  const std::vector<Question> questions = ListedQuestions(RankQuestions(
      *profile, data.factors, pictures, [&](int s) { return data.quest.Reachable(s); }, count));
  const RemedyNameOf nameOf = [&](int remedy) { return data.materiaMedica.image.Name(remedy); };
  if (!json) {
    std::cout << Cp850ToUtf8(QuestionListHeading(questions)) << '\n';
    if (questions.empty()) std::cout << Cp850ToUtf8(kNoQuestionLeft) << '\n';
    for (std::size_t i = 0; i < questions.size(); ++i) {
      for (const std::string& line : QuestionLines(questions[i], static_cast<int>(i) + 1, data.quest, nameOf))
        std::cout << Cp850ToUtf8(line) << '\n';
    }
    return 0;
  }
  std::cout << "[";
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const Question& q = questions[i];
    char change[32], information[32];
    std::snprintf(change, sizeof change, "%.6g", q.change);
    std::snprintf(information, sizeof information, "%.6g", q.information);
    std::cout << (i ? ",\n " : "\n ") << "{\"symptom\": " << q.symptom
              << ", \"text\": " << Json(SymptomText(data.quest, q.symptom, kQuestLineWidth))
              << ", \"presentGrade\": " << q.presentGrade << ", \"change\": " << change
              << ", \"firstIfPresent\": " << Json(TrimmedName(nameOf(q.firstIfPresent)))
              << ", \"firstIfAbsent\": " << Json(TrimmedName(nameOf(q.firstIfAbsent)))
              << ", \"separatesFirst\": " << (q.SeparatesFirst() ? "true" : "false")
              << ", \"posteriorIfPresent\": " << Json(TrimmedName(nameOf(q.posteriorIfPresent)))
              << ", \"posteriorIfAbsent\": " << Json(TrimmedName(nameOf(q.posteriorIfAbsent)))
              << ", \"information\": " << information << '}';
  }
  std::cout << (questions.empty() ? "]\n" : "\n]\n");
  return 0;
}

const CommandRegistration registration("questions",
                                       "Lists the questions whose answer would most likely leave the right remedy first",
                                       Questions);

}  // namespace

}  // namespace vermol::tool
