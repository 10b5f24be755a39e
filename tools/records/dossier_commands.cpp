// vermol-tool dossiers list|export|import: the dossier file of a data directory as text, and
// dossiers from text into it through the same safe save as the program's.
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "exchange/input_file.h"
#include "exchange/record_exchange.h"
#include "exchange/shown_text.h"
#include "platform/system/clock.h"
#include "platform/system/posix_file_system.h"
#include "records/dossier_file.h"
#include "records/dossier_source.h"
#include "records/import_placement.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// An export of 400 dossiers is about 0.3 MiB; room to spare for other members and blanks.
constexpr std::size_t kImportLimit = 64u << 20;
// The work is done, but standard error tells of a trouble the user must know of (a refusal is 2).
constexpr int kDoneWithTrouble = 1;

void DeclareFolder(CommandLine& line, std::string& dir) {
  line.Option("--dir", dir, "DIR", "the data folder").ExistingFolder();
}
void DeclareFormat(CommandLine& line, std::string& format) {
  line.Choice("--format", format, {"json", "csv"}, "the exchange form");
}

// Reads the dossiers without writing anything: an empty text when they can be used.
std::string ReadDossiers(PosixFileSystem& files, RecordFileImage& image) {
  const DossierReading reading = ReadDossiersAsLoaded(files, image);
  if (reading.kind != DossierReading::kRead) return reading.problem;
  if (!reading.copy.empty())
    std::cerr << "vermol-tool: Dossiers.Vrm is missing; read from " << reading.copy
              << ", which the program puts back at its next start\n";
  return {};
}

struct ListOptions {
  std::string dir = ".";
  void Declare(CommandLine& line) { DeclareFolder(line, dir); }
};

int ListDossiers(const ListOptions& options) {
  PosixFileSystem files(options.dir);
  RecordFileImage image;
  if (const std::string error = ReadDossiers(files, image); !error.empty())
    return Fail(QuotedPath(options.dir) + ": " + error);
  WriteRecordList(std::cout, image);
  return 0;
}

struct ExportOptions {
  std::string dir = ".", format = "json";
  void Declare(CommandLine& line) {
    DeclareFormat(line, format);
    DeclareFolder(line, dir);
  }
};

int ExportDossiers(const ExportOptions& options) {
  PosixFileSystem files(options.dir);
  RecordFileImage image;
  if (const std::string error = ReadDossiers(files, image); !error.empty())
    return Fail(QuotedPath(options.dir) + ": " + error);
  // A damaged file still gives a backup that import takes back; standard error says what was mended.
  const std::vector<std::string> repairs = ExportRestorableRecords(std::cout, image, *ParseExchangeFormat(options.format));
  for (const std::string& repair : repairs) std::cerr << "vermol-tool: Dossiers.Vrm: " << TerminalSafe(repair) << '\n';
  return repairs.empty() ? 0 : kDoneWithTrouble;
}

// Places every record in the image, sorted by name: the reason for a refusal, or an empty text.
std::string PlaceAll(RecordFileImage& image, const std::vector<ProfileRecord>& records, bool replace,
                     int& replaced) {
  const ImportPlacement placed = PlaceRecordsSorted(image, records, replace);
  replaced = placed.replaced;
  switch (placed.kind) {
    case ImportPlacement::kPlaced: break;
    case ImportPlacement::kSameName:
      return "a dossier named " + Quoted(RecordNameText(records[placed.refused].name)) +
             " exists (--replace replaces it)";
    case ImportPlacement::kFull: return "the dossier file would hold more than 400 dossiers";
  }
  return {};
}

std::string DuplicateName(const std::vector<ProfileRecord>& records) {
  std::set<std::string> seen;
  for (const ProfileRecord& record : records)
    if (!seen.insert(std::string(record.name.begin(), record.name.end())).second) return RecordNameText(record.name);
  return {};
}

// The form of an imported file: --format, else its extension (.csv), else JSON.
ExchangeFormat ImportFormat(const std::string& format, const std::string& file) {
  if (!format.empty()) return *ParseExchangeFormat(format);
  const std::size_t dot = file.find_last_of("./");
  if (dot != std::string::npos && file[dot] == '.') {
    std::string extension = file.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == "csv") return ExchangeFormat::kCsv;
  }
  return ExchangeFormat::kJson;
}

std::string Counted(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

struct ImportOptions {
  std::string dir = ".", format, file;
  bool replace = false;
  void Declare(CommandLine& line) {
    line.Argument("FILE", file, "the dossiers to import, as dossiers export writes them");
    line.Choice("--format", format, {"json", "csv"}, "the exchange form (by default the file's: .csv, else JSON)");
    line.Flag("--replace", replace, "replaces a stored dossier of the same name");
    DeclareFolder(line, dir);
  }
};

int ImportDossiers(const ImportOptions& options) {
  std::string error;
  const auto text = ReadInputFile(options.file, kImportLimit, error);
  if (!text) return Fail(error);
  const auto records =
      ParseRecords(*text, ImportFormat(options.format, options.file), PackDosDateTime(SystemClock().Now()), error);
  const std::string source = QuotedPath(options.file);
  if (!records) return Fail(source + ": " + error);
  if (const std::string twice = DuplicateName(*records); !twice.empty())
    return Fail(source + ": the name " + Quoted(twice) + " comes twice");

  // Everything is checked on a copy of what loading will give before the file is touched.
  PosixFileSystem files(options.dir);
  RecordFileImage copy;
  if (const DossierReading reading = ReadDossiersAsLoaded(files, copy); reading.kind == DossierReading::kRefused)
    return Fail(QuotedPath(options.dir) + ": " + reading.problem + "; nothing was imported");
  int replaced = 0;
  if (const std::string refusal = PlaceAll(copy, *records, options.replace, replaced); !refusal.empty())
    return Fail(refusal);

  StderrMessageSink messages;
  DossierFile file;
  LoadDossierFile(file, files, messages);
  if (!file.managed) {
    ReleaseDossierFile(file, files);
    return Fail("the dossier file cannot be written; nothing was imported");
  }
  std::string refusal = PlaceAll(file.image, *records, options.replace, replaced);
  std::string unflushed;
  if (refusal.empty()) {
    file.changed = true;
    const SaveFailure failure = SaveDossierFile(file, files);
    // Told from the disk: after a failed flush of the folder the new file is in place.
    if (failure.step == SaveFailure::kSyncDirectory)
      unflushed = "the dossiers are in Dossiers.Vrm, but the folder could not be flushed to the disk (" +
                  DosErrorText(failure.code) + "): a power cut now could take them back";
    else if (file.changed)
      refusal = "the dossier file could not be saved (" + DosErrorText(failure.code) + "); it keeps its previous dossiers";
  }
  const int count = file.image.Count();
  ReleaseDossierFile(file, files);
  if (!refusal.empty()) return Fail(refusal);
  std::cout << Counted(records->size(), "dossier") << " imported (" << replaced << " replaced), " << count
            << " stored\n";
  if (!unflushed.empty()) {
    std::cerr << "vermol-tool: " << unflushed << '\n';
    return kDoneWithTrouble;
  }
  return 0;
}

const CommandRegistration list("dossiers list", "Lists number, name and date of each dossier", ListDossiers);
const CommandRegistration exporter("dossiers export", "Writes the dossiers as JSON or CSV on standard output",
                                   ExportDossiers);
const CommandRegistration importer("dossiers import", "Adds dossiers from a JSON or CSV file, through the safe save",
                                   ImportDossiers);

}  // namespace

}  // namespace vermol::tool
