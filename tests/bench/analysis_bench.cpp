// Speed of the analysis: one analysis next to the bare arithmetic it needs, in pairs, on the
// bundled data for patients of 10 to 278 answers; a
// rebuild of the coordinate cache, and a start-up's load of the factor matrix, the materia medica
// and a warm cache next to a plain read of the same three files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../unit/analysis/analysis_files.h"
#include "analysis/analyse_profile.h"
#include "analysis/consistency_rules.h"
#include "analysis/projection.h"
#include "arithmetic_floor.h"
#include "reports/result_listing.h"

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

std::string Spread(const std::vector<double>& values, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, *std::min_element(values.begin(), values.end()), MedianOf(values),
                *std::max_element(values.begin(), values.end()));
  return text;
}

// One analysis against its two floors (plain: the scores' arithmetic as written; full: all the
// arithmetic of the result, uncertainties included, in the analysis's loop shapes), the three runs taken in turn in this process (which runs
// first rotates from round to round), so that a shared machine's drift touches them alike: per
// call microseconds, and the ratios to each floor round by round, min / median / max.
void CompareWithFloor() {
  constexpr int kRounds = 201;
  constexpr int kCallsPerRun = 200;
  SampleDirectory sample;
  std::printf("one analysis (rules, projection, scores, ranking, page 2) beside its arithmetic floor, bundled\n"
              "data, %d rounds of %d calls each, microseconds per call, min / median / max:\n", kRounds,
              kCallsPerRun);
  std::printf("%-8s %-20s %-20s %-20s %-20s %-20s\n", "symptoms", "analysis", "plain floor", "ratio", "full floor",
              "ratio");
  for (const int answered : {10, 40, 50, 278}) {
    const SymptomProfile patient = PatientWith(answered, 43);
    const bench::FloorInput input = FloorOf(sample.data, patient);
    std::vector<double> floorScores(input.remedies.size());
    ReportPages pages;
    auto timed = [](const auto& call) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kCallsPerRun; ++i) call();
      const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
      return elapsed.count() / kCallsPerRun;
    };
    const std::function<double()> runs[] = {
        [&] {
          return timed([&] {
            AnalyseProfile(patient, sample.data.factors, sample.data.materiaMedica, pages);
            benchmark::DoNotOptimize(pages);
          });
        },
        [&] {
          return timed([&] {
            bench::FloorResult result = bench::ArithmeticFloor<bench::FloorShape::kPlain>(input, floorScores);
            benchmark::DoNotOptimize(result);
          });
        },
        [&] {
          return timed([&] {
            bench::FloorResult result = bench::ArithmeticFloor<bench::FloorShape::kFull>(input, floorScores);
            benchmark::DoNotOptimize(result);
          });
        },
    };
    for (const auto& run : runs) run();  // warm
    std::array<std::vector<double>, 3> times;
    std::vector<double> toPlain, toFull;
    for (int round = 0; round < kRounds; ++round) {
      std::array<double, 3> t{};
      for (int k = 0; k < 3; ++k) {
        const int which = (round + k) % 3;
        t[static_cast<std::size_t>(which)] = runs[which]();
      }
      for (std::size_t k = 0; k < 3; ++k) times[k].push_back(t[k]);
      toPlain.push_back(t[0] / t[1]);
      toFull.push_back(t[0] / t[2]);
    }
    const char* us = "%.2f %.2f %.2f";
    const char* ratio = "%.3f %.3f %.3f";
    std::printf("%-8d %-20s %-20s %-20s %-20s %-20s\n", answered, Spread(times[0], us).c_str(),
                Spread(times[1], us).c_str(), Spread(toPlain, ratio).c_str(), Spread(times[2], us).c_str(),
                Spread(toFull, ratio).c_str());
  }
  std::fflush(stdout);
}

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
