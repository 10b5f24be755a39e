// vermol-tool history list|show|export|import: the follow-up history of a data folder headless.
// Reading never makes nor changes Historia.db; import writes through the store as the program
// does, all visits in one transaction.
#include <iostream>
#include <optional>
#include <string>

#include "exchange/history_exchange.h"
#include "exchange/input_file.h"
#include "exchange/shown_text.h"
#include "history/visit_store.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// An export of 10 000 visits is about 15 MiB.
constexpr std::size_t kImportLimit = 256u << 20;

void DeclareFolder(CommandLine& line, std::string& dir) {
  line.Option("--dir", dir, "DIR", "the data folder").ExistingFolder();
}

// With neither flag set the command decides: list passes the empty choice on, export takes JSON
// and import looks at the file's extension. Chosen() tests json first, so a command calls Twice
// before it; otherwise --csv would be dropped silently when both are given.
struct FormatFlags {
  bool json = false, csv = false;
  void Declare(CommandLine& line, std::string_view what) {
    line.Flag("--json", json, "writes " + std::string(what) + " as JSON");
    line.Flag("--csv", csv, "writes " + std::string(what) + " as CSV");
  }
  std::optional<ExchangeFormat> Chosen() const {
    if (json) return ExchangeFormat::kJson;
    if (csv) return ExchangeFormat::kCsv;
    return std::nullopt;
  }
};

// The store as it is, only to read: nothing (and the reason told) when it cannot be read.
std::unique_ptr<VisitStore> OpenForReading(const std::string& dir, int& failure) {
  // `failure` is written only when the store is null, so callers test the pointer first and then
  // return the status as their own.
  HistoryOpening opening;
  auto store = VisitStore::Open(dir, opening, HistoryAccess::kRead);
  if (store == nullptr) failure = Fail(QuotedPath(dir + "/Historia.db") + ": " + opening.detail);
  return store;
}

// Zero means go on; anything else is the exit status, which the commands return before opening any
// file.
int Twice(const FormatFlags& flags) { return flags.json && flags.csv ? Fail("--json and --csv exclude each other") : 0; }

// dossier_commands.cpp has a different ListOptions; the unnamed namespace keeps the two types
// apart, as it does for ExportOptions, ImportOptions and ImportFormat.
struct ListOptions {
  std::string dir = ".";
  FormatFlags format;
  void Declare(CommandLine& line) {
    format.Declare(line, "the list");
    DeclareFolder(line, dir);
  }
};

int ListHistory(const ListOptions& options) {
  if (const int refused = Twice(options.format)) return refused;
  int failure = 0;
  auto store = OpenForReading(options.dir, failure);
  if (store == nullptr) return failure;
  std::cout << HistoryList(store->AllVisits(), options.format.Chosen());
  return 0;
}

// The number is kept as typed, so that ShowVisit can check all of it and quote it in a refusal.
struct ShowOptions {
  std::string dir = ".", id;
  bool json = false;
  void Declare(CommandLine& line) {
    line.Argument("ID", id, "the visit's number, as history list gives it");
    line.Flag("--json", json, "writes the visit as JSON, as export does");
    DeclareFolder(line, dir);
  }
};

int ShowVisit(const ShowOptions& options) {
  std::int64_t id = 0;
  std::size_t used = 0;
  // stoll throws on text without a leading number and on one out of range, but stops quietly at
  // trailing text: "12abc" gives 12 with used = 2, and the comparison with the length 5 refuses
  // it.
  try {
    id = std::stoll(options.id, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The test of id is needed for an empty argument too: there used and the length are both 0, and
  // only id, still 0, refuses it.
  if (used != options.id.size() || id <= 0) return Fail(Quoted(options.id) + " is not a visit's number");
  int failure = 0;
  auto store = OpenForReading(options.dir, failure);
  if (store == nullptr) return failure;
  const auto visit = store->Find(id);
  if (!visit) return Fail("there is no visit " + options.id + " in " + QuotedPath(options.dir));
  std::cout << (options.json ? VisitJson(*visit) + "\n" : VisitText(*visit));
  return 0;
}

struct ExportOptions {
  std::string dir = ".";
  FormatFlags format;
  void Declare(CommandLine& line) {
    format.Declare(line, "the visits (JSON when neither is given)");
    DeclareFolder(line, dir);
  }
};

int ExportHistory(const ExportOptions& options) {
  if (const int refused = Twice(options.format)) return refused;
  int failure = 0;
  auto store = OpenForReading(options.dir, failure);
  if (store == nullptr) return failure;
  std::cout << HistoryExport(store->AllVisits(), options.format.Chosen().value_or(ExchangeFormat::kJson));
  return 0;
}

// The form of an imported file: the flag, else its extension (.csv), else JSON.
ExchangeFormat ImportFormat(const FormatFlags& flags, const std::string& file) {
  if (const auto chosen = flags.Chosen()) return *chosen;
  // Searching for the slash as well keeps a dot in a folder name from counting: "old.csv/visits"
  // stops at the slash and is read as JSON, while "visits.CSV" gives "csv" after lowering.
  const std::size_t dot = file.find_last_of("./");
  if (dot != std::string::npos && file[dot] == '.') {
    std::string extension = file.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == "csv") return ExchangeFormat::kCsv;
  }
  return ExchangeFormat::kJson;
}

struct ImportOptions {
  std::string dir = ".", file;
  FormatFlags format;
  bool add = false;
  // The flags are declared here and not through FormatFlags::Declare, whose help speaks of
  // writing; they fill the same two fields, so Twice and Chosen work unchanged.
  void Declare(CommandLine& line) {
    line.Argument("FILE", file, "the visits to import, as history export writes them");
    line.Flag("--json", format.json, "reads the file as JSON");
    line.Flag("--csv", format.csv, "reads the file as CSV (by default the file's extension decides)");
    line.Flag("--add", add, "adds the visits to a history that has some already, each under a new number");
    DeclareFolder(line, dir);
  }
};

// The input is read and parsed whole before the store is opened, so a malformed file is refused
// without touching the data folder. Unlike the other commands, this one opens the store with the
// default access, as it has to write.
int ImportHistory(const ImportOptions& options) {
  if (const int refused = Twice(options.format)) return refused;
  std::string error;
  const auto text = ReadInputFile(options.file, kImportLimit, error);
  if (!text) return Fail(error);
  auto visits = ParseHistory(*text, ImportFormat(options.format, options.file), error);
  if (!visits) return Fail(QuotedPath(options.file) + ": " + error);

  HistoryOpening opening;
  auto store = VisitStore::Open(options.dir, opening);
  // A store can be returned in a state other than kReady, so the pointer alone does not allow the
  // import.
  if (store == nullptr || opening.state != HistoryState::kReady)
    return Fail(QuotedPath(options.dir + "/Historia.db") + ": " + opening.detail + "; nothing was imported");
  // A history is a record of consultations: one is never merged into another by accident.
  const std::size_t held = store->AllVisits().size();
  if (held > 0 && !options.add)
    return Fail(QuotedPath(options.dir) + ": the history holds " + std::to_string(held) +
                " visits already (--add adds these to them); nothing was imported");
  // Into an empty history the visits go with the numbers read from the file; beside others those
  // numbers could collide, so they are cleared.
  if (held > 0)
    for (Visit& visit : *visits) visit.id = 0;  // numbered after those held
  if (!store->Restore(*visits)) return Fail("the visits could not be imported (" + store->LastError() + "); nothing was");
  // `held` was counted before the import, so the total is a sum: 3 held and 2 read give "2 visits
  // imported, 5 stored".
  std::cout << visits->size() << " visit" << (visits->size() == 1 ? "" : "s") << " imported, " << held + visits->size()
            << " stored\n";
  return 0;
}

// No code calls these objects: their construction at start-up ties each command name to its
// function, whose parameter type supplies the options.
const CommandRegistration list("history list", "Lists the visits of the follow-up history", ListHistory);
const CommandRegistration show("history show", "Shows one visit: prescription, outcome, ranking, symptoms", ShowVisit);
const CommandRegistration exporter("history export", "Writes every visit as JSON or CSV on standard output",
                                   ExportHistory);
const CommandRegistration importer("history import", "Puts visits from a JSON or CSV export into the history",
                                   ImportHistory);

}  // namespace

}  // namespace vermol::tool
