// vermol-tool mmh list|export: the remedies of a materia medica file as text; the file is only read.
#include <iostream>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "records/materia_medica_file.h"
#include "records/record_exchange.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// Loads MMH.Vrm of the directory; an empty text when it is usable.
std::string LoadRemedies(const std::string& dir, MateriaMedicaFile& file) {
  PosixFileSystem files(dir);
  if (!files.Exists(kMateriaMedicaFileName)) return dir + " has no MMH.Vrm";
  StderrMessageSink messages;
  LoadMateriaMedicaFile(file, files, messages);
  return file.managed ? std::string() : "MMH.Vrm cannot be used";
}

int ListRemedies(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string dir = TakeOption(args, "--dir", ".");
  if (!args.empty()) return Fail("usage: mmh list [--dir DIR]");
  MateriaMedicaFile file;
  if (const std::string error = LoadRemedies(dir, file); !error.empty()) return Fail(error);
  WriteRecordList(std::cout, file.image);
  return 0;
}

int ExportRemedies(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string dir = TakeOption(args, "--dir", ".");
  const auto format = ParseExchangeFormat(TakeOption(args, "--format", "json"));
  if (!args.empty() || !format) return Fail("usage: mmh export [--format json|csv] [--dir DIR]");
  MateriaMedicaFile file;
  if (const std::string error = LoadRemedies(dir, file); !error.empty()) return Fail(error);
  ExportRecords(std::cout, file.image, *format);
  return 0;
}

const CommandRegistration list("mmh list", "mmh list [--dir DIR]", ListRemedies);
const CommandRegistration exporter("mmh export", "mmh export [--format json|csv] [--dir DIR]", ExportRemedies);

}  // namespace

}  // namespace vermol::tool
