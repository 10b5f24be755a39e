// vermol-tool mmh list|export: the remedies of a materia medica file as text; the file is only read.
#include <iostream>
#include <string>

#include "exchange/record_exchange.h"
#include "exchange/shown_text.h"
#include "platform/system/posix_file_system.h"
#include "records/materia_medica_file.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// Loads MMH.Vrm of the directory; an empty text when it is usable.
std::string LoadRemedies(const std::string& dir, MateriaMedicaFile& file) {
  // This object ends with the function; the commands afterwards work only on the image held in
  // `file`.
  PosixFileSystem files(dir);
  // Tested before loading, so that a missing file gets its own message instead of the general one
  // below.
  if (!files.Exists(kMateriaMedicaFileName)) return "there is no MMH.Vrm";
  StderrMessageSink messages;
  LoadMateriaMedicaFile(file, files, messages);
  // The load returns nothing that is looked at here: `managed` alone decides whether the remedies
  // may be used, and details of a trouble are left to the message sink.
  return file.managed ? std::string() : "MMH.Vrm cannot be used";
}

void DeclareFolder(CommandLine& line, std::string& dir) {
  line.Option("--dir", dir, "DIR", "the data folder").ExistingFolder();
}

struct ListRemedyOptions {
  std::string dir = ".";
  void Declare(CommandLine& line) { DeclareFolder(line, dir); }
};

struct ExportRemedyOptions {
  std::string dir = ".", format = "json";
  void Declare(CommandLine& line) {
    line.Choice("--format", format, {"json", "csv"}, "the exchange form");
    DeclareFolder(line, dir);
  }
};

int ListRemedies(const ListRemedyOptions& options) {
  MateriaMedicaFile file;
  if (const std::string error = LoadRemedies(options.dir, file); !error.empty())
    return Fail(QuotedPath(options.dir) + ": " + error);
  WriteRecordList(std::cout, file.image);
  return 0;
}

int ExportRemedies(const ExportRemedyOptions& options) {
  MateriaMedicaFile file;
  if (const std::string error = LoadRemedies(options.dir, file); !error.empty())
    return Fail(QuotedPath(options.dir) + ": " + error);
  // The result is dereferenced untested because `format` is "json" by default or one of the two
  // declared choices; a form added there must be known to ParseExchangeFormat too.
  ExportRecords(std::cout, file.image, *ParseExchangeFormat(options.format));
  return 0;
}

// Constructed at start-up, which is what makes the two commands known; nothing else refers to
// them.
const CommandRegistration list("mmh list", "Lists number and name of each remedy of MMH.Vrm", ListRemedies);
const CommandRegistration exporter("mmh export", "Writes the remedies of MMH.Vrm as JSON or CSV", ExportRemedies);

}  // namespace

}  // namespace vermol::tool
