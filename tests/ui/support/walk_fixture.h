#pragma once
// The consultation on a headless terminal over a temporary data directory: the program's own
// loaders, the sample factor matrix and materia medica, and either the bundled questionnaire or the
// small one of fixture_questionnaire.h.
#include <filesystem>
#include <string>
#include <vector>

#include "app_harness.h"
#include "fixture_questionnaire.h"
#include "lists_fixture.h"
#include "platform/terminal/pc_keyboard.h"
#include "questionnaire/walk_state.h"
#include "shell/data_loaders.h"

namespace vermol::testing {

using KeyList = std::vector<std::uint16_t>;

inline KeyList KeysOf(std::string_view text) {
  KeyList keys;
  for (char c : text) keys.push_back(KeyCodeOfChar(static_cast<std::uint8_t>(c)));
  return keys;
}

inline KeyList operator+(KeyList a, const KeyList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

enum class QuestionnaireKind { kFixture, kBundled };

struct WalkHarness : AppHarness<DataDirectory> {
  explicit WalkHarness(QuestionnaireKind kind = QuestionnaireKind::kFixture, int indexLetters = 20)
      : AppHarness(At(2004, 3, 5, 9, 7), StandardDataLoaders()) {
    // The walk's tests keep no follow-up history: storing a case ends at the name page, as it did.
    loaders.visitHistory = nullptr;
    for (const char* name : {"Passage7.Dta", "MMH.Vrm"}) Copy(name);
    if (kind == QuestionnaireKind::kBundled) {
      Copy("QUEST-es.Txt");
      Copy("INDEX-es.Txt");
    } else {
      PutText("QUEST-es.Txt", FixtureQuestionnaire());
      PutText("INDEX-es.Txt", FixtureIndex(indexLetters));
    }
  }

  void Copy(const char* name) const {
    std::filesystem::copy_file(std::filesystem::path(VERMOL_DATA_DIR) / name,
                               std::filesystem::path(directory.Path()) / name);
  }
  void PutText(std::string_view name, const std::string& text) const {
    directory.Put(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // Dossiers as given and, when pendingPosition > 0, a pending patient reopening there.
  void PutDossiers(const std::vector<ProfileRecord>& records, const ProfileRecord& pending = {},
                   int pendingPosition = 0) const {
    RecordFileImage image = BuildRecordFileImage(records);
    if (pendingPosition > 0) {
      ProfileRecord record = pending;
      record.stamp = pendingPosition;
      image.SetRecord(0, record);
    }
    directory.Put(kDossierFileName, image.Bytes());
  }

  // Starts and runs the program until it ends.
  void Run() { Start().Run(); }

  WalkState& Walk() { return app->GetSession().walk; }
  ProfileState& Profile() { return app->GetSession().profile; }
  HelpContextId Context() const { return app->HelpContext(); }

  HeadlessTerminal& Keys(std::initializer_list<std::uint16_t> keys) {
    for (std::uint16_t k : keys) terminal.Key(k);
    return terminal;
  }
  HeadlessTerminal& Keys(const KeyList& keys) {
    for (std::uint16_t k : keys) terminal.Key(k);
    return terminal;
  }
  HeadlessTerminal& Type(std::string_view text) { return terminal.Keys(text); }
  // F1 on the main screen, a new name and Enter: the main menu of the questionnaire.
  void OpenMainMenu() {
    Keys({key::kF1});
    Type("ana");
    Keys({key::kEnter});
  }
  // Alt-X closes the editor from any of its windows, the second ends the program.
  void Finish() { Keys({key::kAltX, key::kAltX}); }
};

// Where the walk stands, compared as a whole so that a failure shows every field.
struct WalkPlace {
  HelpContextId context{};
  int page = 0;
  int topItem = 0;
  int subItem = 0;
  int symptom = 0;
  bool operator==(const WalkPlace&) const = default;
};

inline WalkPlace PlaceOf(WalkHarness& h) {
  const WalkState& walk = h.Walk();
  return {h.Context(), walk.currentPage, walk.currentTopItem, walk.currentSubItem, h.Profile().currentSymptom};
}

inline std::ostream& operator<<(std::ostream& out, const WalkPlace& p) {
  return out << "{context " << static_cast<std::uint16_t>(p.context) << ", page " << p.page << ", top " << p.topItem << ", sub " << p.subItem
             << ", symptom " << p.symptom << "}";
}

}  // namespace vermol::testing
