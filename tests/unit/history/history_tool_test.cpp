// vermol-tool history, run as a user runs it: an export imported into an empty folder gives the
// same visits back, byte for byte; import never mixes histories unless told; reading writes nothing.
#include <gtest/gtest.h>

#include "history/visit_store.h"
#include "history_fixtures.h"
#include "run_tool.h"
#include "temp_directory.h"

namespace vermol {
namespace {

using test::At;
using test::ExpectSameVisit;
using test::OpenReady;
using test::Patient;
using test::RunToolToFiles;
using test::SampleVisit;
using test::TempDirectory;
using test::ToolRun;

// Each run uses the same two file names in `scratch`, so a test keeps the ToolRun and not the
// files.
ToolRun Tool(const TempDirectory& scratch, const std::string& arguments) {
  return RunToolToFiles(arguments, scratch / "out", scratch / "err");
}

// Visits with all a history holds: three patients, one archived, outcomes, notes with the
// characters CSV and JSON quote, a short ranking and a dossier stamp that is no date.
std::vector<Visit> FillHistory(const TempDirectory& folder) {
  // The store closes when this function returns, so the tool later opens a folder that nobody else
  // holds.
  auto store = OpenReady(folder);
  std::vector<Visit> visits;
  const HistoryPatient patients[] = {Patient("Garc\xa1" "a, \"Pepa\"", 0x5A3C2100), Patient("Luis ", 0x5B010000),
                                     Patient("Ana", 12345)};
  // Each patient gets two visits: 0 and 3, 1 and 4, 2 and 5. Visit 1 carries the awkward note, no
  // potency and three ranked remedies; visit 2 has no ranking at all.
  for (int i = 0; i < 6; ++i) {
    Visit visit = SampleVisit(patients[i % 3], i);
    if (i == 1) {
      visit.prescription.note = "a, b; \"c\"\n\\ y \xa5" "ame\n\nfin";
      visit.prescription.potency.clear();
      visit.ranking.resize(3);
    }
    if (i == 2) visit.ranking.clear();
    EXPECT_TRUE(store->Record(visit)) << store->LastError();
    visits.push_back(visit);
  }
  // Record has filled in the visit's id by now; the copy in `visits` was taken after it.
  EXPECT_TRUE(store->RecordOutcome(visits[0].id, Outcome::kNotAssessable, "viaje,\n\"sin\" datos", At(2026, 11, 3)));
  EXPECT_TRUE(store->Forget(patients[1], HistoryFate::kArchived));
  // Read again from the store, because the outcome and the archiving came after the copies were
  // made.
  visits.clear();
  for (const Visit& visit : store->AllVisits()) visits.push_back(visit);
  return visits;
}

TEST(HistoryTool, ExportThenImportIntoAnEmptyFolderGivesTheSameVisits) {
  for (const std::string flag : {"--json", "--csv"}) {
    SCOPED_TRACE(flag);
    // New folders for each format, so the second import also finds an empty one.
    TempDirectory from, to, scratch;
    const std::vector<Visit> visits = FillHistory(from);
    const ToolRun exported = Tool(scratch, "history export " + flag + " --dir '" + from.Path() + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Import is given no format flag, so it has to tell CSV from JSON by the file itself.
    const std::string file = scratch / (flag == "--csv" ? "history.csv" : "history.json");
    // Put takes a bare name, so the folder is cut off the path.
    scratch.Put(file.substr(file.rfind('/') + 1), std::vector<std::uint8_t>(exported.out.begin(), exported.out.end()));
    const ToolRun imported = Tool(scratch, "history import '" + file + "' --dir '" + to.Path() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "6 visits imported, 6 stored\n");
    const ToolRun again = Tool(scratch, "history export " + flag + " --dir '" + to.Path() + "'");
    // Compares the whole text, which also covers order and formatting that a check visit by visit
    // would miss.
    EXPECT_EQ(again.out, exported.out);
    auto store = OpenReady(to);
    ASSERT_EQ(store->AllVisits().size(), visits.size());
    // Looked up by the old id: an import into an empty folder keeps the ids of the export.
    for (const Visit& visit : visits) ExpectSameVisit(*store->Find(visit.id), visit);
    // The archived patient counts among the three.
    EXPECT_EQ(store->Patients().size(), 3u);
  }
}

TEST(HistoryTool, ImportRefusesAFolderWithAHistoryUnlessToldToAdd) {
  TempDirectory from, scratch;
  FillHistory(from);
  const ToolRun exported = Tool(scratch, "history export --dir '" + from.Path() + "'");
  scratch.Put("h.json", std::vector<std::uint8_t>(exported.out.begin(), exported.out.end()));
  const ToolRun refused = Tool(scratch, "history import '" + (scratch / "h.json") + "' --dir '" + from.Path() + "'");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("holds 6 visits already (--add"), std::string::npos) << refused.err;
  // The temporary store closes at the end of this statement, before the tool opens the folder
  // again.
  EXPECT_EQ(OpenReady(from)->AllVisits().size(), 6u);
  const ToolRun added = Tool(scratch, "history import --add '" + (scratch / "h.json") + "' --dir '" + from.Path() + "'");
  EXPECT_EQ(added.exitCode, 0) << added.err;
  // The same six visits go in a second time, 6 + 6 = 12: adding neither merges equal visits nor
  // refuses them because their ids are taken.
  EXPECT_EQ(added.out, "6 visits imported, 12 stored\n");
  EXPECT_EQ(OpenReady(from)->AllVisits().size(), 12u);
}

// A file with one fault imports nothing, and the message says which visit and why.
TEST(HistoryTool, AFaultyImportIsRefusedWholeNamingTheVisit) {
  TempDirectory from, scratch;
  FillHistory(from);
  const std::string good = Tool(scratch, "history export --dir '" + from.Path() + "'").out;
  struct Case {
    const char* what;
    std::string from, to;  // the first `from` in the export becomes `to`
    const char* said;
  };
  // Each `from` first occurs at the start of the export or in one of its first visits. The outcome
  // and "LM 6" belong to the first visit, which FillHistory gave an outcome and an even n. The
  // repeated id is found only at the second visit, when the first has already been read without
  // fault, so the empty folder checked below shows that the import is all or nothing.
  const Case cases[] = {
      {"not JSON", "[", "{", "not JSON"},
      {"a grade out of range", "\"grades\":[", "\"grades\":[12,", "visit 1: 279 grades"},
      {"an unknown outcome", "\"outcome\":\"no valorable\"", "\"outcome\":\"genial\"", "visit 1: the outcome"},
      {"a potency past its limit", "\"potency\":\"LM 6\"", "\"potency\":\"LM 6 LM 6 LM 6 LM 6\"", "the potency is longer"},
      {"a date that is none", "\"date\":\"2026-", "\"date\":\"2026-13", "is not a date"},
      {"a character outside cp850", "\"note\":\"", "\"note\":\"\xe2\x82\xac", "outside code page 850"},
      {"an id twice", "\"id\":2,", "\"id\":1,", "UNIQUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so visits let in by one could not hide behind another.
    TempDirectory to;
    std::string text = good;
    const std::size_t at = text.find(c.from);
    // Stops the test if the export no longer contains the text; without a match there would be no
    // fault to import.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    scratch.Put("bad.json", std::vector<std::uint8_t>(text.begin(), text.end()));
    const ToolRun run = Tool(scratch, "history import '" + (scratch / "bad.json") + "' --dir '" + to.Path() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_TRUE(OpenReady(to)->AllVisits().empty());
  }
}

TEST(HistoryTool, ListAndShowReadWithoutWriting) {
  TempDirectory folder, empty, scratch;
  const std::vector<Visit> visits = FillHistory(folder);
  // The file's bytes before any reading, compared again after the three commands below.
  const auto before = folder.Get("Historia.db");
  const ToolRun list = Tool(scratch, "history list --dir '" + folder.Path() + "'");
  EXPECT_EQ(list.exitCode, 0) << list.err;
  // The name is stored in cp850, where the accented letter is \xa1, and printed in UTF-8, where it
  // is \xc3\xad.
  EXPECT_NE(list.out.find("Garc\xc3\xad" "a, \"Pepa\""), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("archived"), std::string::npos);
  const ToolRun show = Tool(scratch, "history show " + std::to_string(visits[0].id) + " --dir '" + folder.Path() + "'");
  EXPECT_EQ(show.exitCode, 0) << show.err;
  EXPECT_NE(show.out.find("Outcome:  no valorable"), std::string::npos) << show.out;
  // The outcome's note has a line break; its second line is expected to be indented by two spaces.
  EXPECT_NE(show.out.find("  \"sin\" datos"), std::string::npos) << show.out;
  // An id that no visit has is an error, not an empty answer.
  EXPECT_EQ(Tool(scratch, "history show 999 --dir '" + folder.Path() + "'").exitCode, 2);
  EXPECT_EQ(folder.Get("Historia.db"), before);
  // A write-ahead log left beside the database would also be a trace of writing.
  EXPECT_FALSE(folder.Has("Historia.db-wal"));
  // No history yet: an empty list, and still no file.
  const ToolRun none = Tool(scratch, "history list --json --dir '" + empty.Path() + "'");
  EXPECT_EQ(none.exitCode, 0) << none.err;
  EXPECT_EQ(none.out, "[]\n");
  EXPECT_FALSE(empty.Has("Historia.db"));
}

TEST(HistoryTool, ADamagedHistoryIsReportedInSqlitesWords) {
  TempDirectory folder, scratch;
  // Two pages of 4096 bytes without SQLite's header, so SQLite itself rejects the file when it is
  // first read.
  folder.Put("Historia.db", std::vector<std::uint8_t>(8192, 'x'));
  const ToolRun run = Tool(scratch, "history list --dir '" + folder.Path() + "'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("file is not a database"), std::string::npos) << run.err;
  // The damaged file must stay as it was, neither repaired nor replaced by a new history.
  EXPECT_EQ(folder.Get("Historia.db"), std::vector<std::uint8_t>(8192, 'x'));
}

}  // namespace
}  // namespace vermol
