// Speed of the analysis: one analysis next to the bare arithmetic it needs, in pairs, on the
// bundled data for patients of 10 to 278 answers; a
// rebuild of the coordinate cache, and a start-up's load of the factor matrix, the materia medica
// and a warm cache next to a plain read of the same three files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// The bundled sample data, copied into a directory of their own (the cache is written there).
struct SampleDirectory {
  SampleDirectory() : fs(directory.Path()) {
    for (const char* name : {"Passage7.Dta", "MMH.Vrm"}) {
      std::filesystem::copy_file(std::filesystem::path(VERMOL_DATA_DIR) / name, directory / name);
    }
    LoadAll(data, fs);
  }
  test::TempDirectory directory;
  PosixFileSystem fs;
  LoadedData data;
};

// `answered` symptoms graded 0 to 9, the rest unanswered.
SymptomProfile PatientWith(int answered, std::uint32_t seed) {
  test::SeededRandom random(seed);
  SymptomProfile patient;
  for (int graded = 0; graded < answered;) {
    const int symptom = random.Between(1, kMaxSymptoms);
    if (patient[symptom] != kUnanswered) continue;
    patient[symptom] = static_cast<std::int8_t>(random.Between(0, 9));
    ++graded;
  }
  return patient;
}

// The floor of one analysis: the same patient's rows, coordinates and remedies, unpacked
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
  const FactorCoordinates projected = ProjectProfile(matrix, patient);
  std::copy(projected.begin(), projected.end(), input.patient.begin());
  for (int remedy = 1; remedy <= data.factors.remedyCount; ++remedy) {
    const FactorCoordinates coordinates = RecordCoordinates(*data.factors.remedyCoordinates, remedy);
    bench::FloorInput::Terms terms{};
    std::copy(coordinates.begin(), coordinates.end(), terms.begin());
    input.remedies.push_back(terms);
  }
  return input;
}

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One analysis against its floor in pairs taken in turn in this process (which of the two runs
// first alternates from pair to pair), so that a shared machine's drift touches both alike: per
// call microseconds and the ratio of each pair, min / median / max.
void CompareWithFloor() {
  constexpr int kPairs = 201;
  constexpr int kCallsPerRun = 200;
  SampleDirectory sample;
  std::printf("one analysis (rules, projection, scores, ranking, page 2) beside its arithmetic floor, bundled data,\n"
              "%d pairs of %d calls each, microseconds per call:\n", kPairs, kCallsPerRun);
  std::printf("%-9s %-26s %-26s %-20s\n", "symptoms", "analysis min/med/max", "floor min/med/max",
              "ratio min/med/max");
  for (const int answered : {10, 40, 50, 278}) {
    const SymptomProfile patient = PatientWith(answered, 43);
    const bench::FloorInput input = FloorOf(sample.data, patient);
    ReportPages pages;
    auto ours = [&] {
      for (int i = 0; i < kCallsPerRun; ++i) {
        AnalyseProfile(patient, sample.data.factors, sample.data.materiaMedica, pages);
        benchmark::DoNotOptimize(pages);
      }
    };
    auto floor = [&] {
      for (int i = 0; i < kCallsPerRun; ++i) {
        bench::FloorResult result = bench::ArithmeticFloor(input);
        benchmark::DoNotOptimize(result);
      }
    };
    auto timed = [](const auto& run) {
      const auto start = std::chrono::steady_clock::now();
      run();
      const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
      return elapsed.count() / kCallsPerRun;
    };
    ours();
    floor();
    std::vector<double> oursTimes, floorTimes, ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
      double a = 0, b = 0;
      if (pair % 2 == 0) {
        a = timed(ours);
        b = timed(floor);
      } else {
        b = timed(floor);
        a = timed(ours);
      }
      oursTimes.push_back(a);
      floorTimes.push_back(b);
      ratios.push_back(a / b);
    }
    auto span = [](const std::vector<double>& v, const char* format) {
      char text[64];
      std::snprintf(text, sizeof text, format, *std::min_element(v.begin(), v.end()), MedianOf(v),
                    *std::max_element(v.begin(), v.end()));
      return std::string(text);
    };
    std::printf("%-9d %-26s %-26s %-20s\n", answered, span(oursTimes, "%.2f / %.2f / %.2f").c_str(),
                span(floorTimes, "%.2f / %.2f / %.2f").c_str(), span(ratios, "%.3f / %.3f / %.3f").c_str());
  }
  std::fflush(stdout);
}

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

int main(int argc, char** argv) {
  vermol::CompareWithFloor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
