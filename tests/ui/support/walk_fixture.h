#pragma once
// The consultation on a headless terminal over a temporary data directory: the program's own
// loaders, the sample factor matrix and materia medica, and either the bundled questionnaire or a
// small one built here whose shape is easy to follow:
//   page 2: top-level items 1-4, opening pages 3-6;
//   pages 3-6: six sub-items each (5-10, 11-16, 17-22, 23-28); sub-item k opens page k + 2;
//   page 7 (sub-item 5): a text line and symptoms 1-21, more than its 20 rows show;
//   pages 8-30: a text line and two symptoms each, page p holding 2p + 6 and 2p + 7 (symptom 37
//   is the second of page 15, sub-item 13, top-level item 2).
// Its index has, for each letter A to T, an entry "<L>a", a line starting with a blank, "<L>b" and
// "<L>c" (4 lines a letter); A names symptoms 1, 15, 2; B 22; C 37.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lists_fixture.h"
#include "platform/terminal/pc_keyboard.h"
#include "questionnaire/walk_state.h"
#include "shell/data_loaders.h"

namespace vermol::testing {

inline constexpr int kFixtureSymptoms = 67;
inline constexpr int kFixtureIndexLines = 80;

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

inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

inline std::string MenuItemLine(const std::string& label, int target) {
  return Padded("  C  " + label, 60) + "> " + std::to_string(target);
}

inline std::string SymptomLine(int s) { return Padded("S  Sintoma " + std::to_string(s), 71) + "="; }

inline std::string FixtureQuestionnaire() {
  std::vector<std::string> lines{"P Apertura del cuestionario", "  Texto de la apertura, linea 1",
                                 "  Texto de la apertura, linea 2", "P Plan", "  Elija una parte"};
  for (int top = 1; top <= 4; ++top) lines.push_back(MenuItemLine("Parte " + std::to_string(top), top + 2));
  for (int top = 1; top <= 4; ++top) {
    lines.push_back("P Parte " + std::to_string(top));
    lines.push_back("  Elija un apartado");
    for (int k = 0; k < 6; ++k) {
      const int item = 5 + (top - 1) * 6 + k;
      lines.push_back(MenuItemLine("Apartado " + std::to_string(item), item + 2));
    }
  }
  int s = 0;
  for (int page = 7; page <= 30; ++page) {
    lines.push_back("P Pagina " + std::to_string(page));
    lines.push_back("  Grados de 0 a 9");
    for (int k = 0; k < (page == 7 ? 21 : 2); ++k) lines.push_back(SymptomLine(++s));
  }
  lines.push_back("Fin");  // the last line belongs to no page
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string IndexEntry(const std::string& text, int symptom) {
  std::string number = std::to_string(symptom);
  return Padded(text, 26) + "S" + std::string(3 - number.size(), ' ') + number;
}

// letters: how many letter groups, from A on.
inline std::string FixtureIndex(int letters = 20) {
  const std::map<std::string, int> named{{"Aa", 1}, {"Ab", 15}, {"Ac", 2}, {"Ba", 22}, {"Ca", 37}};
  std::string text;
  for (int g = 0; g < letters; ++g) {
    const std::string letter(1, static_cast<char>('A' + g));
    for (const char* suffix : {"a", "", "b", "c"}) {
      if (*suffix == '\0') {
        text += " continuacion\r\n";
        continue;
      }
      const std::string entry = letter + suffix;
      const auto found = named.find(entry);
      const int symptom = found != named.end() ? found->second : (g * 3 + suffix[0] - 'a') % kFixtureSymptoms + 1;
      text += IndexEntry(entry + " entrada", symptom) + "\r\n";
    }
  }
  return text;
}

enum class QuestionnaireKind { kFixture, kBundled };

struct WalkHarness {
  FakeClock clock{At(2004, 3, 5, 9, 7)};
  HeadlessTerminal terminal;
  DataDirectory directory;
  PosixFileSystem files{directory.Path()};
  FixedMemoryInfo memory{64 * 1024};
  DataLoaders loaders = StandardDataLoaders();
  int parameterCount = 0;
  std::unique_ptr<MainApplication> app;

  explicit WalkHarness(QuestionnaireKind kind = QuestionnaireKind::kFixture, int indexLetters = 20)
      : terminal(&clock) {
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

  MainApplication& Start() {
    app = std::make_unique<MainApplication>(
        ApplicationServices{terminal, clock, files, memory, parameterCount}, loaders);
    return *app;
  }
  // Starts and runs the program until it ends.
  void Run() { Start().Run(); }

  Session& GetSession() { return app->GetSession(); }
  WalkState& Walk() { return app->GetSession().walk; }
  ProfileState& Profile() { return app->GetSession().profile; }
  std::uint16_t Context() const { return app->HelpContext(); }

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
  void Then(std::function<void()> check) { terminal.Add(ScriptStep::Run(std::move(check))); }
  // Alt-X closes the editor from any of its windows, the second ends the program.
  void Finish() { Keys({key::kAltX, key::kAltX}); }

  std::string Row(int y) const { return terminal.Line(y); }
  bool Shows(std::string_view text) const { return ScreenShows(terminal, text); }
};

// Where the walk stands, compared as a whole so that a failure shows every field.
struct WalkPlace {
  std::uint16_t context = 0;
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
  return out << "{context " << p.context << ", page " << p.page << ", top " << p.topItem << ", sub " << p.subItem
             << ", symptom " << p.symptom << "}";
}

}  // namespace vermol::testing
