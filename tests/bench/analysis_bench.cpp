// Speed of the analysis: one analysis of a typical patient next to the bare arithmetic it needs, a
// rebuild of the coordinate cache, and a start-up's load of the factor matrix, the materia medica
// and a warm cache next to a plain read of the same three files.
#include <benchmark/benchmark.h>

#include "../unit/analysis/analysis_files.h"
#include "analysis/analyse_profile.h"
#include "analysis/consistency_rules.h"
#include "analysis/projection.h"
#include "arithmetic_floor.h"

namespace vermol {
namespace {

using test::AnalysisFiles;
using test::LoadAll;
using test::LoadedData;

// A data directory whose cache is written and newer than the materia medica.
struct WarmDirectory {
  WarmDirectory() : files(41, 42), fs(files.directory.Path()) {
    LoadAll(data, fs);
    files.SetCacheTime(10);
  }
  AnalysisFiles files;
  PosixFileSystem fs;
  LoadedData data;
};

// 40 symptoms graded 0 to 9, the rest unanswered.
SymptomProfile TypicalPatient() {
  test::SeededRandom random(43);
  SymptomProfile patient;
  for (int answered = 0; answered < 40;) {
    const int symptom = random.Between(1, kMaxSymptoms);
    if (patient[symptom] != kUnanswered) continue;
    patient[symptom] = static_cast<std::int8_t>(random.Between(0, 9));
    ++answered;
  }
  return patient;
}

void BM_AnalyseTypicalProfile(benchmark::State& state) {
  WarmDirectory warm;
  const SymptomProfile patient = TypicalPatient();
  ReportPages pages;
  for (auto _ : state) {
    AnalyseProfile(patient, warm.data.factors, warm.data.materiaMedica, pages);
    benchmark::DoNotOptimize(pages);
  }
}
BENCHMARK(BM_AnalyseTypicalProfile)->Unit(benchmark::kMicrosecond);

// The floor for the line above: the same patient's rows, coordinates and remedies, unpacked
// beforehand, through the arithmetic alone.
bench::FloorInput FloorOf(const LoadedData& data, SymptomProfile patient) {
  bench::FloorInput input;
  ApplyConsistencyRules(patient);
  patient[kSymptomLeftOut] = kUnanswered;
  int highest = 0;
  for (const std::int8_t grade : patient.grades) highest = std::max<int>(highest, grade);
  const PassageMatrix& matrix = *data.factors.passageMatrix;
  auto addRow = [&](int row, int value) {
    if (value <= 0) return;
    bench::FloorInput::Row contribution{value, static_cast<double>(RowWeight(matrix, row)), {}};
    for (int axis = 1; axis <= kFactorAxes; ++axis) {
      contribution.loadings[static_cast<std::size_t>(axis - 1)] = RowLoading(matrix, row, axis);
    }
    input.rows.push_back(contribution);
  };
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
    if (patient[symptom] < 0) continue;
    addRow(2 * symptom - 1, patient[symptom]);
    addRow(2 * symptom, highest - patient[symptom]);
  }
  input.patient = ProjectProfile(matrix, patient);
  for (int remedy = 1; remedy <= data.factors.remedyCount; ++remedy) {
    input.remedies.push_back(RecordCoordinates(*data.factors.remedyCoordinates, remedy));
  }
  return input;
}

void BM_AnalysisArithmeticFloor(benchmark::State& state) {
  WarmDirectory warm;
  const bench::FloorInput input = FloorOf(warm.data, TypicalPatient());
  for (auto _ : state) {
    bench::FloorResult result = bench::ArithmeticFloor(input);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_AnalysisArithmeticFloor)->Unit(benchmark::kMicrosecond);

void BM_RebuildCoordinateCache(benchmark::State& state) {
  WarmDirectory warm;
  for (auto _ : state) {
    BuildRemedyCoordinates(warm.data.factors, warm.data.materiaMedica);
    benchmark::DoNotOptimize(*warm.data.factors.remedyCoordinates);
  }
}
BENCHMARK(BM_RebuildCoordinateCache)->Unit(benchmark::kMicrosecond);

void BM_LoadDataFilesWarmCache(benchmark::State& state) {
  WarmDirectory warm;
  for (auto _ : state) {
    LoadedData data;
    LoadAll(data, warm.fs);
    benchmark::DoNotOptimize(*data.factors.remedyCoordinates);
  }
}
BENCHMARK(BM_LoadDataFilesWarmCache)->Unit(benchmark::kMicrosecond);

// The floor for the line above: the same three files read as blocks, nothing checked or computed.
void BM_ReadSameFiles(benchmark::State& state) {
  WarmDirectory warm;
  std::vector<std::uint8_t> block(kRecordFileSize);
  const std::pair<std::string_view, std::size_t> reads[] = {
      {kPassageFileName, kPassageMatrixSize},
      {kMateriaMedicaFileName, kRecordFileSize},
      {kCoordinateCacheName, kRemedyCoordinateTableSize},
  };
  for (auto _ : state) {
    for (const auto& [name, size] : reads) {
      FileSystem::Handle handle = -1;
      warm.fs.Open(name, OpenMode::kRead, handle);
      warm.fs.Read(handle, std::span(block.data(), size));
      warm.fs.Close(handle);
    }
    benchmark::DoNotOptimize(block);
  }
}
BENCHMARK(BM_ReadSameFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vermol

BENCHMARK_MAIN();
