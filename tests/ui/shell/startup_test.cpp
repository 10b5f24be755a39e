// The loading sequence: memory check, loaders in order, the one missing-files message, the action.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "message_sink_doubles.h"
#include "history/visit_history.h"
#include "platform/system/posix_file_system.h"
#include "shell/startup.h"

namespace vermol {
namespace {

using test::RecordingSink;

struct LoadCase {
  const char* name;
  std::int32_t kilobytes;
  std::vector<std::string> missing;  // names the loaders report
  bool pending;
  StartupAction action;
  std::vector<std::string> calls;   // loaders run, in order
  std::string message;              // "" when none is shown
  bool malformed = false;           // the questionnaire loader finds an anomaly
};

class LoadDataFilesTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadDataFilesTest, RunsTheStepsAndReports) {
  const LoadCase& c = GetParam();
  FakeClock clock;
  PosixFileSystem files("/nonexistent-vermol-directory");  // no step touches a file here
  Session session(files, clock);
  std::vector<std::string> calls;
  HelpContextId helpContext = hc::kConstruction;
  int idlePasses = 0;
  DataLoaders loaders;
  loaders.questionnaire = [&](Session&, MessageSink&, const ReportMissing& report) {
    calls.push_back("questionnaire");
    EXPECT_EQ(helpContext, hc::kLoading);
    for (const char* f : {"QUEST-es.Txt", "INDEX-es.Txt"}) {
      for (const std::string& m : c.missing) if (m == f) report(f);
    }
    return !c.malformed;
  };
  loaders.passageMatrix = [&](Session&, const ReportMissing& report) {
    calls.push_back("passage");
    for (const std::string& m : c.missing) if (m == "Passage7.Dta") report("Passage7.Dta");
  };
  loaders.dossierFile = [&](Session&, MessageSink&) { calls.push_back("dossiers"); };
  loaders.materiaMedicaFile = [&](Session&, MessageSink&) { calls.push_back("mmh"); };
  loaders.pendingPatient = [&](Session&) { calls.push_back("pending"); return c.pending; };
  loaders.remedyCoordinates = [&](Session&, MessageSink&) { calls.push_back("coordinates"); };
  RecordingSink sink;
  MissingFiles missing;
  const StartupAction action =
      LoadDataFiles(session, loaders,
                    StartupFrame{helpContext, [&] { ++idlePasses; }, sink, [&] { calls.push_back("main screen"); }},
                    c.kilobytes, missing);
  EXPECT_EQ(action, c.action);
  EXPECT_EQ(calls, c.calls);
  if (!c.malformed) {
    EXPECT_EQ(missing.names, c.missing);
  }
  EXPECT_EQ(helpContext, hc::kConstruction);
  EXPECT_GE(idlePasses, 1);
  if (c.message.empty()) {
    EXPECT_TRUE(sink.shown.empty());
  } else {
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].text, c.message);
    EXPECT_EQ(sink.shown[0].options, 0x0801);
  }
}

// The main screen is on the terminal once the required files are read, before the dossier file's
// start-up save; the other steps keep their order.
const std::vector<std::string> kAllSteps{"questionnaire", "passage", "main screen", "dossiers", "mmh", "pending",
                                         "coordinates"};
// A required file missing: the program ends, so the dossier and materia medica files stay unopened.
const std::vector<std::string> kRequiredOnly{"questionnaire", "passage"};

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDataFilesTest,
    ::testing::Values(
        LoadCase{"Exactly257", 257, {}, false, StartupAction::kWait, kAllSteps, ""},
        LoadCase{"Pending", 4096, {}, true, StartupAction::kOpenEditor, kAllSteps, ""},
        LoadCase{"Short256", 256, {}, false, StartupAction::kQuit, {},
                 "\x03La memoria disponible es insuficiente.\r\x03" "Falta aproximadamente   1 Ko."},
        LoadCase{"AllMissing", 4096, {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta"}, true, StartupAction::kQuit,
                 kRequiredOnly,
                 "\x03" "Falta en el repertorio corriente :\r\x03\"QUEST-es.Txt\", \"INDEX-es.Txt\", \"Passage7.Dta\""},
        LoadCase{"PassageMissing", 4096, {"Passage7.Dta"}, false, StartupAction::kQuit, kRequiredOnly,
                 "\x03" "Falta en el repertorio corriente :\r\x03\"Passage7.Dta\""},
        LoadCase{"MalformedQuestionnaireStops", 4096, {"Passage7.Dta"}, false, StartupAction::kQuit,
                 {"questionnaire"}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vermol

namespace vermol {
namespace {

// The start-up's loading with the program's own loaders on a data directory.
StartupAction LoadStandard(const std::string& directory, RecordingSink& sink) {
  FakeClock clock;
  PosixFileSystem files(directory);
  Session session(files, clock);
  HelpContextId helpContext = hc::kConstruction;
  MissingFiles missing;
  const StartupAction action =
      LoadDataFiles(session, StandardDataLoaders(directory), StartupFrame{helpContext, [] {}, sink}, 4096, missing);
  StandardDataLoaders(directory).release(session);
  return action;
}

TEST(StandardLoaders, EmptyDirectoryListsTheThreeRequiredFiles) {
  char pattern[] = "/tmp/vermol-empty-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  RecordingSink sink;
  EXPECT_EQ(LoadStandard(pattern, sink), StartupAction::kQuit);
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown.back().text,
            "\x03" "Falta en el repertorio corriente :\r\x03\"QUEST-es.Txt\", \"INDEX-es.Txt\", \"Passage7.Dta\"");
  // A folder that is no data folder is left as it was: no dossier file, no cache.
  EXPECT_TRUE(std::filesystem::is_empty(pattern));
  std::filesystem::remove_all(pattern);
}

// A data file that is not a regular file (a pipe, a link to a device) is refused as one that
// cannot be opened, at once: the start never waits on it, and nothing is written through it.
TEST(StandardLoaders, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  const struct {
    const char* name;
    bool fifo;  // else a link to /dev/zero
    StartupAction action;
    std::string message;  // the first one shown, "" for none
  } cases[] = {
      {"QUEST-es.Txt", true, StartupAction::kQuit, "\x03\"QUEST-es.Txt\""},
      {"INDEX-es.Txt", false, StartupAction::kQuit, "\x03\"INDEX-es.Txt\""},
      {"Passage7.Dta", true, StartupAction::kQuit, "\x03\"Passage7.Dta\""},
      {"Dossiers.Vrm", true, StartupAction::kWait, "\x03Le fichier Dossiers.Vrm est protege en ecriture."},
      {"MMH.Vrm", false, StartupAction::kWait, "\x03Le fichier MMH.Vrm est protege en ecriture."},
      {"RemedVp7.Dta", true, StartupAction::kWait, ""},
  };
  for (const auto& c : cases) {
    char pattern[] = "/tmp/vermol-special-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir(pattern);
    for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"}) {
      std::filesystem::copy_file(std::filesystem::path(VERMOL_DATA_DIR) / name, dir / name);
    }
    std::filesystem::remove(dir / c.name);
    if (c.fifo) {
      ASSERT_EQ(::mkfifo((dir / c.name).c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", dir / c.name);
    }
    RecordingSink sink;
    EXPECT_EQ(LoadStandard(pattern, sink), c.action) << c.name;
    if (c.message.empty()) {
      EXPECT_TRUE(sink.shown.empty()) << c.name;
    } else {
      ASSERT_FALSE(sink.shown.empty()) << c.name;
      EXPECT_NE(sink.shown.front().text.find(c.message), std::string::npos) << c.name << ": " << sink.shown.front().text;
    }
    const auto kind = std::filesystem::symlink_status(dir / c.name).type();
    if (std::string_view(c.name) == "RemedVp7.Dta") {
      EXPECT_EQ(kind, std::filesystem::file_type::regular) << "the cache is made again in its place";
    } else {
      EXPECT_EQ(kind, c.fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink) << c.name;
    }
    std::filesystem::remove_all(pattern);
  }
}

// Historia.db beside the dossiers: made when absent (the owner's alone), and otherwise, when it
// cannot be used, said once at the start in SQLite's words, left as it was, and the run goes on
// without history.
TEST(StandardLoaders, AHistoryThatCannotBeUsedIsSaidOnceAndLeftAlone) {
  const struct {
    const char* label;
    std::string content;  // what Historia.db holds; "" for none
    bool link;            // Historia.db a link to a file elsewhere holding the content
    bool usable;
    std::string words;  // in the message
  } cases[] = {
      {"Absent", "", false, true, ""},
      {"NotADatabase", std::string(4096, 'x'), false, false, "file is not a database"},
      {"ALink", std::string(4096, 'x'), true, false, "Historia.db"},
  };
  for (const auto& c : cases) {
    char pattern[] = "/tmp/vermol-history-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir(pattern);
    for (const char* name : {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"}) {
      std::filesystem::copy_file(std::filesystem::path(VERMOL_DATA_DIR) / name, dir / name);
    }
    const std::filesystem::path file = c.link ? dir / "elsewhere.db" : dir / kHistoryFileName;
    if (!c.content.empty()) {
      std::ofstream(file, std::ios::binary) << c.content;
      if (c.link) std::filesystem::create_symlink(file, dir / kHistoryFileName);
    }
    FakeClock clock;
    PosixFileSystem files(pattern);
    Session session(files, clock);
    HelpContextId helpContext = hc::kConstruction;
    MissingFiles missing;
    RecordingSink sink;
    EXPECT_EQ(LoadDataFiles(session, StandardDataLoaders(pattern), StartupFrame{helpContext, [] {}, sink}, 4096, missing),
              StartupAction::kWait)
        << c.label;
    EXPECT_EQ(session.history.store != nullptr, c.usable) << c.label;
    if (c.usable) {
      EXPECT_TRUE(sink.shown.empty()) << c.label;
      EXPECT_EQ(std::filesystem::status(dir / kHistoryFileName).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << c.label;
    } else {
      ASSERT_EQ(sink.shown.size(), 1u) << c.label;
      EXPECT_NE(sink.shown[0].text.find(history_text::kUnusable), std::string::npos) << c.label;
      EXPECT_NE(sink.shown[0].text.find(c.words), std::string::npos) << c.label << ": " << sink.shown[0].text;
      std::ifstream in(file, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content) << c.label << ": left as it was";
    }
    StandardDataLoaders(pattern).release(session);
    std::filesystem::remove_all(pattern);
  }
}

}  // namespace
}  // namespace vermol

namespace vermol {
namespace {

TEST(MissingFilesNote, NamesFolderFilesAndHowToMakeADataFolder) {
  MissingFiles none;
  EXPECT_EQ(MissingFilesNote(none, "/home/ana"), "");

  MissingFiles missing;
  missing.Report("INDEX-es.Txt");
  missing.Report("Passage7.Dta");
  const std::string note = MissingFilesNote(missing, "/home/ana/consultas");
  EXPECT_EQ(note.substr(0, note.find('\n')),
            "vermol: en la carpeta /home/ana/consultas faltan INDEX-es.Txt, Passage7.Dta.");
  EXPECT_NE(note.find("\n  vermol-tool init CARPETA && cd CARPETA && vermol\n"), std::string::npos);
  EXPECT_EQ(note.back(), '\n');
  EXPECT_NE(note.find("demostraci\xC3\xB3n (no son conocimientos cl\xC3\xADnicos)"), std::string::npos);  // UTF-8

  // A folder name is the user's, but its control characters never reach the terminal.
  const std::string odd = MissingFilesNote(missing, "/tmp/a\x1B]0;x\x07" "b");
  EXPECT_EQ(odd.find('\x1B'), std::string::npos);
  EXPECT_NE(odd.find("/tmp/a?]0;x?b faltan"), std::string::npos);
}

}  // namespace
}  // namespace vermol
