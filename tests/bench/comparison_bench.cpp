// Speed of comparing two visits (what C in the history computes before the window draws it): the
// changes of every symptom grouped by part in reading order, the ranking's moves, and the lines
// that word them, on the bundled questionnaire and the worst profiles there are (every symptom
// answered both times, most of them changed). Beside a floor that does the same arithmetic and
// nothing else: one pass over the grade pairs into per-part lists by a table of parts made
// beforehand, and the ten places matched, without sorting and without a word.
#include <array>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

#include "history/visit_comparison.h"
#include "message_sink_doubles.h"
#include "platform/system/posix_file_system.h"
#include "questionnaire/questionnaire_file.h"
#include "reports/visit_history_text.h"

namespace vermol {
namespace {

struct Data {
  Data() : fs(VERMOL_DATA_DIR) {
    ProfileState profile;
    InitProfile(profile);
    test::RecordingSink sink;
    LoadQuestionnaire(quest, profile, fs, sink, [](std::string_view) {});
    std::mt19937 random(44);
    std::uniform_int_distribution<int> grade(-1, 9);
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      then.profile[s] = static_cast<std::int8_t>(std::max(0, grade(random)));
      now.profile[s] = static_cast<std::int8_t>(grade(random));
    }
    for (int i = 0; i < 10; ++i) {
      then.ranking.push_back({static_cast<std::int16_t>(1 + 3 * i), MakeName("REMEDIO"), i * 1.5});
      now.ranking.push_back({static_cast<std::int16_t>(1 + 5 * ((i + 3) % 10)), MakeName("REMEDIO"), i * 2.0});
    }
    then.prescription = {1, "IGNATIA AMARA", "200 K", "3 gl\xA2" "bulos", "Una nota."};
    now.prescription = {2, "SEPIA", "30 CH", "", ""};
  }
  PosixFileSystem fs;
  Questionnaire quest;
  Visit then, now;
};

Data& Shared() {
  static Data data;
  return data;
}

void BM_CompareVisits(benchmark::State& state) {
  Data& d = Shared();
  for (auto _ : state) {
    const VisitComparison comparison = CompareVisits(d.then, d.now, d.quest);
    std::vector<std::string> lines = ComparisonLines(comparison, d.then, d.now, d.quest);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_CompareVisits)->Unit(benchmark::kMicrosecond);

// The model alone, without its words.
void BM_CompareVisitsModel(benchmark::State& state) {
  Data& d = Shared();
  for (auto _ : state) {
    VisitComparison comparison = CompareVisits(d.then, d.now, d.quest);
    benchmark::DoNotOptimize(comparison);
  }
}
BENCHMARK(BM_CompareVisitsModel)->Unit(benchmark::kMicrosecond);

// The floor: each pair classified once into its part's list, the parts known beforehand; each
// remedy of now looked up among the ten of then, and each of then among now.
void BM_CompareFloor(benchmark::State& state) {
  Data& d = Shared();
  std::array<std::uint8_t, kMaxSymptoms + 1> partOf{};
  for (int s = 1; s <= kMaxSymptoms; ++s) partOf[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(PartOfSymptom(d.quest, s));
  struct Change {
    int symptom;
    std::int8_t before, after;
  };
  for (auto _ : state) {
    std::array<std::vector<Change>, kTopLevelItems + 1> parts;
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      const std::int8_t before = d.then.profile[s], after = d.now.profile[s];
      if (before == after || (before <= 0 && after <= 0)) continue;
      parts[partOf[static_cast<std::size_t>(s)]].push_back({s, before, after});
    }
    std::array<int, 20> places{};
    for (std::size_t i = 0; i < d.now.ranking.size(); ++i) {
      for (std::size_t j = 0; j < d.then.ranking.size(); ++j) {
        if (d.now.ranking[i].remedy == d.then.ranking[j].remedy) places[i] = static_cast<int>(j) + 1;
        if (d.then.ranking[j].remedy == d.now.ranking[i].remedy) places[10 + j] = static_cast<int>(i) + 1;
      }
    }
    benchmark::DoNotOptimize(parts);
    benchmark::DoNotOptimize(places);
  }
}
BENCHMARK(BM_CompareFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vermol

BENCHMARK_MAIN();
