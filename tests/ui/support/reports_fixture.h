#pragma once
// The application on a headless terminal over a temporary copy of the sample data, loaded by the
// program's own loaders (questionnaire, factor matrix, dossier file, materia medica, coordinate
// cache). The terminal remembers every status row it was given, so a hint shown only while the
// program works is seen too.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_harness.h"
#include "platform/terminal/headless_terminal.h"
#include "records/record_file_image.h"
#include "shell/data_loaders.h"
#include "shell/main_application.h"
#include "shell_harness.h"
#include "temp_directory.h"

namespace vermol::testing {

class RecordingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void Flush(const ScreenBuffer& screen, Point caret, bool caretVisible) override {
    HeadlessTerminal::Flush(screen, caret, caretVisible);
    statusRows.push_back(Line(Size().y - 1));
  }
  bool StatusShowed(std::string_view text) const {
    for (const std::string& row : statusRows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> statusRows;
};

class SampleDataCopy : public test::TempDirectory {
 public:
  SampleDataCopy() {
    for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"}) {
      std::filesystem::copy_file(std::filesystem::path(VERMOL_DATA_DIR) / name, *this / name);
    }
    CompleteMateriaMedica();
  }

 private:
  // The analysis compares every remedy of a full materia medica; while the sample one holds
  // fewer, the remedies are made up (varied, deterministic pictures).
  void CompleteMateriaMedica() const {
    const std::string file = *this / "MMH.Vrm";
    std::ifstream in(file, std::ios::binary);
    RecordFileImage image;
    in.read(reinterpret_cast<char*>(image.Data().data()), static_cast<std::streamsize>(image.Data().size()));
    if (image.Count() >= kAnalysedRemedies) return;
    std::vector<ProfileRecord> remedies;
    for (int r = 1; r <= kAnalysedRemedies; ++r) {
      ProfileRecord remedy;
      const std::string number = std::to_string(1000 + r).substr(1);
      remedy.name = MakeName("REMEDIO " + number);
      for (int s = 1; s <= kMaxSymptoms; ++s) {
        const int v = (s * 7919 + r * 104729 + s * r * 31) % 23;
        remedy.profile[s] = static_cast<std::int8_t>(v < 10 ? v : v < 16 ? 0 : -1);
      }
      remedies.push_back(remedy);
    }
    const std::vector<std::uint8_t> bytes = BuildRecordFileImage(remedies).Bytes();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static constexpr int kAnalysedRemedies = 398;
};

// A dozen graded symptoms, some strong, some weak.
inline const std::vector<std::pair<int, char>> kDozen{{1, '7'},  {3, '5'},  {10, '9'}, {15, '3'},
                                                      {20, '6'}, {31, '4'}, {42, '8'}, {55, '2'},
                                                      {63, '5'}, {80, '7'}, {95, '1'}, {120, '6'}};

struct ReportsHarness : AppHarness<SampleDataCopy, RecordingTerminal> {
  ReportsHarness() : AppHarness(Monday5January2004(9, 7, 1), StandardDataLoaders()) {
    loaders = StandardDataLoaders(directory.Path());
  }

  CaseResults& Results() { return app->Screens().results; }
  // Grades the current profile as the walk would, in its editing form only.
  void Grade(const std::vector<std::pair<int, char>>& grades) {
    ProfileState& profile = GetSession().profile;
    for (const auto& [symptom, grade] : grades) profile.TextAt(symptom) = grade;
  }
};

}  // namespace vermol::testing
