// Speed of the question list: every unanswered symptom of a thin consultation tried both ways,
// with the projection's sums updated for the symptoms an answer changes, beside the plain way of
// running the whole analysis twice for each symptom. And the second opinion's posterior beside a
// floor of its arithmetic: one table lookup per symptom of every picture, one exponential per
// remedy.
#include <benchmark/benchmark.h>

#include "../unit/analysis/analysis_files.h"
#include <cmath>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/posterior.h"
#include "analysis/question_ranking.h"
#include "reports/result_listing.h"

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

// The posterior of one patient, the tables made once (pictures unpacked, likelihoods tabled).
void BM_Posterior(benchmark::State& state) {
  Consultation c;
  const std::vector<SymptomProfile> pictures = RemedyPictures(c.data.factors, c.data.materiaMedica);
  const PosteriorTables tables(pictures, {});
  for (auto _ : state) benchmark::DoNotOptimize(tables.Probabilities(c.patient));
}
BENCHMARK(BM_Posterior)->Unit(benchmark::kMicrosecond);

// As the remedies window does it: the tables made for the case, then its posterior.
void BM_PosteriorWithTables(benchmark::State& state) {
  Consultation c;
  for (auto _ : state) {
    const std::vector<SymptomProfile> pictures = RemedyPictures(c.data.factors, c.data.materiaMedica);
    benchmark::DoNotOptimize(PosteriorTables(pictures, {}).Probabilities(c.patient));
  }
}
BENCHMARK(BM_PosteriorWithTables)->Unit(benchmark::kMicrosecond);

// The floor: the pictures' present symptoms as (symptom, grade) pairs, one lookup and add per pair
// into a table by answer, then one exponential per remedy and the normalisation.
void BM_PosteriorFloor(benchmark::State& state) {
  Consultation c;
  const std::vector<SymptomProfile> pictures = RemedyPictures(c.data.factors, c.data.materiaMedica);
  std::vector<std::vector<std::pair<int, int>>> packed(pictures.size());
  for (std::size_t r = 0; r < pictures.size(); ++r)
    for (int s = 1; s <= kMaxSymptoms; ++s)
      if (pictures[r][s] > 0) packed[r].emplace_back(s, pictures[r][s]);
  std::vector<double> table((kMaxSymptoms + 1) * 10 * 12, 0.01);
  for (auto _ : state) {
    std::vector<double> p(packed.size());
    double best = -HUGE_VAL, sum = 0;
    for (std::size_t r = 0; r < packed.size(); ++r) {
      double e = 0;
      for (const auto& [s, g] : packed[r]) {
        const int answer = c.patient[s] < 0 ? 10 : c.patient[s];
        e += table[(static_cast<std::size_t>(s) * 10 + static_cast<std::size_t>(g)) * 12 + static_cast<std::size_t>(answer)];
      }
      best = std::max(best, p[r] = e);
    }
    for (double& x : p) sum += x = std::exp(x - best);
    for (double& x : p) x /= sum;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PosteriorFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vermol

BENCHMARK_MAIN();
