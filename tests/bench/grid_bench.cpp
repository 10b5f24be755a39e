// Speed of the repertorisation grid: opening it (the pictures unpacked, every remedy's totals and
// places, the grid, its texts for the screen and for printing) and one key that scrolls it (the
// view drawn, the screen sent to a headless terminal), each beside a floor: the same totals and
// sorts on arrays unpacked beforehand, and the same cells copied into a plain screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

#include "../unit/analysis/analysis_files.h"
#include "analysis/analyse_profile.h"
#include "analysis/question_ranking.h"
#include "analysis/repertorisation.h"
#include "platform/terminal/headless_terminal.h"
#include "platform/views/program.h"
#include "platform/views/window.h"
#include "reports/repertorisation_text.h"
#include "reports/screens/repertorisation_window.h"
#include "screen_kit/commands.h"

namespace vermol {
namespace {

using test::AnalysisFiles;
using test::LoadAll;
using test::LoadedData;

struct Data {
  Data() : files(41, 42), fs(files.directory.Path()) { LoadAll(data, fs); }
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

const Questionnaire kNoQuestionnaire;

struct Opened {
  RepertorisationGrid grid;
  GridText screen;
  std::vector<std::vector<std::string>> printed;
};

Opened Open(const LoadedData& data, const SymptomProfile& patient, const Ranking& ranking) {
  const std::vector<SymptomProfile> pictures = RemedyPictures(data.factors, data.materiaMedica);
  Opened opened;
  opened.grid = BuildRepertorisationGrid(CompletedPatient(patient), ranking, pictures, kMaxSymptoms);
  const RemedyNameOf nameOf = [&](int remedy) { return data.materiaMedica.image.Name(remedy); };
  opened.screen = MakeGridText(opened.grid, kNoQuestionnaire, nameOf, kGridScreenLabelWidth);
  opened.printed = GridPrintPages(MakeGridText(opened.grid, kNoQuestionnaire, nameOf, kGridPrintLabelWidth));
  return opened;
}

void BM_OpenGrid(benchmark::State& state) {
  Data d;
  const SymptomProfile patient = TypicalPatient();
  const Ranking ranking = RankProfile(patient, d.data.factors).ranking;
  for (auto _ : state) {
    Opened opened = Open(d.data, patient, ranking);
    benchmark::DoNotOptimize(opened);
  }
}
BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMicrosecond);

// The floor for the line above: the three totals of every remedy over the present symptoms, the
// rarity of each, and the three orders, on pictures unpacked into one plain array beforehand.
void BM_OpenGridArithmeticFloor(benchmark::State& state) {
  Data d;
  const SymptomProfile patient = CompletedPatient(TypicalPatient());
  const std::vector<SymptomProfile> pictures = RemedyPictures(d.data.factors, d.data.materiaMedica);
  const std::size_t remedies = pictures.size();
  std::vector<std::int8_t> grades(remedies * kMaxSymptoms);
  for (std::size_t r = 0; r < remedies; ++r) std::memcpy(&grades[r * kMaxSymptoms], pictures[r].grades.data(), kMaxSymptoms);
  std::vector<int> present;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    if (s != 14 && patient[s] > 0) present.push_back(s - 1);
  }
  std::vector<int> covered(remedies), sum(remedies), order(remedies);
  std::vector<double> weighted(remedies), rarity(present.size());
  for (auto _ : state) {
    for (std::size_t p = 0; p < present.size(); ++p) {
      int having = 0;
      for (std::size_t r = 0; r < remedies; ++r) having += grades[r * kMaxSymptoms + static_cast<std::size_t>(present[p])] > 0;
      rarity[p] = having ? std::log(static_cast<double>(remedies) / having) : 0.0;
    }
    for (std::size_t r = 0; r < remedies; ++r) {
      int c = 0, s = 0;
      double w = 0;
      for (std::size_t p = 0; p < present.size(); ++p) {
        const int symptom = present[p];
        const int g = grades[r * kMaxSymptoms + static_cast<std::size_t>(symptom)];
        if (g <= 0) continue;
        ++c;
        s += g;
        w += patient.grades[static_cast<std::size_t>(symptom)] * g * rarity[p];
      }
      covered[r] = c;
      sum[r] = s;
      weighted[r] = w;
    }
    for (int total = 0; total < 3; ++total) {
      std::iota(order.begin(), order.end(), 0);
      std::sort(order.begin(), order.end(), [&](int a, int b) {
        const std::size_t x = static_cast<std::size_t>(a), y = static_cast<std::size_t>(b);
        return total == 0 ? covered[x] > covered[y] : total == 1 ? sum[x] > sum[y] : weighted[x] > weighted[y];
      });
      benchmark::DoNotOptimize(order.data());
    }
    benchmark::DoNotOptimize(weighted.data());
  }
}
BENCHMARK(BM_OpenGridArithmeticFloor)->Unit(benchmark::kMicrosecond);

// One scrolling key: a row down (or back up) and a column right (or back left), every other time,
// the view drawn and the screen's changed cells sent to the terminal.
void BM_ScrollGrid(benchmark::State& state) {
  Data d;
  const SymptomProfile patient = TypicalPatient();
  const Ranking ranking = RankProfile(patient, d.data.factors).ranking;
  HeadlessTerminal terminal;
  Program program(terminal);
  Window window(Rect(0, 0, 80, 23), "T");
  RepertorisationView view(Rect(1, 1, 79, 22), Open(d.data, patient, ranking).screen);
  window.Insert(&view);
  program.Insert(&window);
  program.Repaint();
  bool down = true;
  for (auto _ : state) {
    view.ScrollRows(down ? cmd::kNextLine : cmd::kPrevLine);
    view.ScrollColumns(down ? 1 : -1);
    program.Repaint();
    down = !down;
  }
}
BENCHMARK(BM_ScrollGrid)->Unit(benchmark::kMicrosecond);

// The floor for the line above: the window's cells of the grid copied into a plain screen array.
void BM_ScrollGridFloor(benchmark::State& state) {
  Data d;
  const SymptomProfile patient = TypicalPatient();
  const Ranking ranking = RankProfile(patient, d.data.factors).ranking;
  const std::vector<std::string> lines = GridLines(Open(d.data, patient, ranking).screen, 0, 14);
  std::array<std::array<std::uint16_t, 80>, 25> screen{};
  int top = 0;
  for (auto _ : state) {
    for (int y = 0; y < 21; ++y) {
      const std::string& line = lines[static_cast<std::size_t>((top + y) % static_cast<int>(lines.size()))];
      for (std::size_t x = 0; x < 78 && x < line.size(); ++x) {
        screen[static_cast<std::size_t>(y + 1)][x + 1] = static_cast<std::uint16_t>(0x1F00 | static_cast<std::uint8_t>(line[x]));
      }
    }
    top ^= 1;
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_ScrollGridFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vermol

BENCHMARK_MAIN();
