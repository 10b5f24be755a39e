// Speed of the question list: every unanswered symptom of a thin consultation tried both ways,
// with the projection's sums updated for the symptoms an answer changes, beside the plain way of
// running the whole analysis twice for each symptom.
#include <benchmark/benchmark.h>

#include "../unit/analysis/analysis_files.h"
#include "analysis/analyse_profile.h"
#include "analysis/question_ranking.h"

namespace vermol {
namespace {

using test::AnalysisFiles;
using test::LoadAll;
using test::LoadedData;

struct Consultation {
  Consultation() : files(41, 42), fs(files.directory.Path()) {
    LoadAll(data, fs);
    test::SeededRandom random(43);
    for (int answered = 0; answered < 12;) {
      const int symptom = random.Between(1, kMaxSymptoms);
      if (patient[symptom] != kUnanswered) continue;
      patient[symptom] = static_cast<std::int8_t>(random.Between(1, 9));
      ++answered;
    }
  }
  AnalysisFiles files;
  PosixFileSystem fs;
  LoadedData data;
  SymptomProfile patient;  // 12 symptoms: 265 to try
};

void BM_QuestionList(benchmark::State& state) {
  Consultation c;
  for (auto _ : state) {
    const std::vector<SymptomProfile> pictures = RemedyPictures(c.data.factors, c.data.materiaMedica);
    benchmark::DoNotOptimize(
        RankQuestions(c.patient, c.data.factors, pictures, [](int) { return true; }, kQuestionsListed));
  }
}
BENCHMARK(BM_QuestionList)->Unit(benchmark::kMillisecond);

// The same tries made by running the analysis on each answered profile.
void BM_QuestionTriesByWholeAnalyses(benchmark::State& state) {
  Consultation c;
  ReportPages pages;
  for (auto _ : state) {
    for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
      if (c.patient[symptom] >= 0 || symptom == 14) continue;
      for (const int grade : {5, 0}) {
        SymptomProfile answered = c.patient;
        answered[symptom] = static_cast<std::int8_t>(grade);
        benchmark::DoNotOptimize(AnalyseProfile(answered, c.data.factors, c.data.materiaMedica, pages));
      }
    }
  }
}
BENCHMARK(BM_QuestionTriesByWholeAnalyses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vermol

BENCHMARK_MAIN();
