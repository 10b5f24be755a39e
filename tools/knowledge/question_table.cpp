/*
 * Prints one Markdown table to standard output for each way the simulated patients answer, with a
 * row for each way of choosing questions. A table's consultations are all simulated before its
 * first line is printed, and the progress line is erased in between.
 */
#include "knowledge/question_table.h"

#include <cstdio>
#include <string>

#include "knowledge/progress.h"
#include "knowledge/question_evaluation.h"

namespace vermol::knowledge {

namespace {

// These must not exceed the questions asked, 20 by default; FirstShare gives 0 for anything
// beyond.
constexpr int kReported[] = {0, 3, 5, 10, 20};
constexpr double kGoal = 0.9;

}  // namespace

int PrintQuestionTable(const KnowledgeBase& base, int seeds, int threads, Progress* progress) {
  for (const ConsultationAnswers answers : kConsultationAnswers) {
  ConsultationSettings settings;
  settings.seeds = seeds;
  settings.threads = threads;
  settings.answers = answers;
  const auto rates = EvaluateQuestions(base.remedies, base.factors, settings, progress);
  if (progress) progress->Finish();
  std::printf("\nPatients answering: %s; the analysis's first (the probability's first after 10 in the last column)\n\n",
              std::string(ConsultationAnswersName(answers)).c_str());
  std::printf("| next question     | consultations |");
  for (const int k : kReported) std::printf(" first after %2d |", k);
  std::printf(" questions to 90 %% |\n|-------------------|---------------|");
  for (std::size_t i = 0; i < std::size(kReported); ++i) std::printf("----------------|");
  std::printf("-------------------|\n");
  for (std::size_t c = 0; c < kQuestionChoices.size(); ++c) {
    const ConsultationRates& rate = rates[c];
    std::printf("| %-17s | %13d |", std::string(QuestionChoiceName(kQuestionChoices[c])).c_str(), rate.consultations);
    for (const int k : kReported) std::printf("        %5.1f %% |", 100 * rate.FirstShare(k));
    const int reach = rate.QuestionsToReach(kGoal);
    // A goal never reached comes back as -1 and is shown as "> 20" with the default settings.
    if (reach < 0) {
      std::printf(" %17s |", ("> " + std::to_string(settings.questions)).c_str());
    } else {
      std::printf(" %17d |", reach);
    }
    std::printf(" %5.1f %% |\n", 100 * rate.PosteriorFirstShare(10));
  }
  // Brings out the finished table before the next long simulation starts.
  std::fflush(stdout);
  }
  return 0;
}

}  // namespace vermol::knowledge
