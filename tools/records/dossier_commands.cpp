// vermol-tool dossiers list|export|import: the dossier file of a data directory as text, and
// dossiers from text into it through the same safe save as the program's.
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/posix_file_system.h"
#include "records/dossier_file.h"
#include "records/dossier_reader.h"
#include "records/record_exchange.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// Reads the dossier file without writing anything; an empty text when it is sound.
std::string ReadDossiers(FileSystem& files, const std::string& dir, RecordFileImage& image) {
  const DossierReadVerdict verdict = ReadDossierImage(files, kDossierFileName, image);
  switch (verdict.kind) {
    case DossierReadVerdict::kRead: return {};
    case DossierReadVerdict::kAbsent: return dir + " has no Dossiers.Vrm";
    case DossierReadVerdict::kOpenError: return "Dossiers.Vrm: error " + std::to_string(verdict.code) + " on opening it";
    case DossierReadVerdict::kForeign: return "Dossiers.Vrm: unknown origin (not a dossier file)";
    case DossierReadVerdict::kInternal: break;
  }
  return "Dossiers.Vrm: damaged (internal error)";
}

int ListDossiers(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string dir = TakeOption(args, "--dir", ".");
  if (!args.empty()) return Fail("usage: dossiers list [--dir DIR]");
  PosixFileSystem files(dir);
  RecordFileImage image;
  if (const std::string error = ReadDossiers(files, dir, image); !error.empty()) return Fail(error);
  WriteRecordList(std::cout, image);
  return 0;
}

int ExportDossiers(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string dir = TakeOption(args, "--dir", ".");
  const auto format = ParseExchangeFormat(TakeOption(args, "--format", "json"));
  if (!args.empty() || !format) return Fail("usage: dossiers export [--format json|csv] [--dir DIR]");
  PosixFileSystem files(dir);
  RecordFileImage image;
  if (const std::string error = ReadDossiers(files, dir, image); !error.empty()) return Fail(error);
  ExportRecords(std::cout, image, *format);
  return 0;
}

enum class Placement { kInserted, kReplaced, kSameName, kFull };

// Keeps the records sorted by name; a same-named dossier is replaced in place only when allowed.
Placement PlaceSorted(RecordFileImage& image, const ProfileRecord& record, bool replace) {
  const int count = image.Count();
  int p = 1;
  while (p <= count && CompareNames(image.Name(p), record.name) < 0) ++p;
  if (p <= count && CompareNames(image.Name(p), record.name) == 0) {
    if (!replace) return Placement::kSameName;
    image.SetRecord(p, record);
    return Placement::kReplaced;
  }
  if (count >= kMaxRecords) return Placement::kFull;
  for (int i = count; i >= p; --i) image.CopyRecord(i, i + 1);
  image.SetRecord(p, record);
  image.SetCount(static_cast<std::int16_t>(count + 1));
  return Placement::kInserted;
}

// Places every record in a copy of the image: the reason for a refusal, or an empty text.
std::string PlaceAll(RecordFileImage& image, const std::vector<ProfileRecord>& records, bool replace,
                     int& replaced) {
  replaced = 0;
  for (const ProfileRecord& record : records) {
    switch (PlaceSorted(image, record, replace)) {
      case Placement::kInserted: break;
      case Placement::kReplaced: ++replaced; break;
      case Placement::kSameName:
        return "a dossier named \"" + RecordNameText(record.name) + "\" exists (--replace replaces it)";
      case Placement::kFull: return "the dossier file would hold more than 400 dossiers";
    }
  }
  return {};
}

std::string DuplicateName(const std::vector<ProfileRecord>& records) {
  std::set<std::string> seen;
  for (const ProfileRecord& record : records)
    if (!seen.insert(std::string(record.name.begin(), record.name.end())).second) return RecordNameText(record.name);
  return {};
}

int ImportDossiers(std::span<const std::string> arguments) {
  std::vector<std::string> args(arguments.begin(), arguments.end());
  const std::string dir = TakeOption(args, "--dir", ".");
  const auto format = ParseExchangeFormat(TakeOption(args, "--format", "json"));
  const bool replace = TakeFlag(args, "--replace");
  if (args.size() != 1 || !format) return Fail("usage: dossiers import [--format json|csv] FILE [--replace] [--dir DIR]");
  std::ifstream in(args[0], std::ios::binary);
  if (!in) return Fail(args[0] + ": cannot be read");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  const auto records = ParseRecords(text, *format, PackDosDateTime(SystemClock().Now()), error);
  if (!records) return Fail(args[0] + ": " + error);
  if (const std::string twice = DuplicateName(*records); !twice.empty())
    return Fail(args[0] + ": the name \"" + twice + "\" comes twice");

  // Everything is checked on a copy before the file is touched.
  PosixFileSystem files(dir);
  RecordFileImage copy;
  if (const std::string reason = ReadDossiers(files, dir, copy); !reason.empty() && files.Exists(kDossierFileName))
    return Fail(reason);
  int replaced = 0;
  if (const std::string refusal = PlaceAll(copy, *records, replace, replaced); !refusal.empty()) return Fail(refusal);

  StderrMessageSink messages;
  DossierFile file;
  LoadDossierFile(file, files, messages);
  if (!file.managed) {
    ReleaseDossierFile(file, files);
    return Fail("the dossier file cannot be written; nothing was imported");
  }
  std::string refusal = PlaceAll(file.image, *records, replace, replaced);
  if (refusal.empty()) {
    file.changed = true;
    SaveDossierFile(file, files);
    if (file.changed) refusal = "the dossier file could not be saved; it keeps its previous dossiers";
  }
  const int count = file.image.Count();
  ReleaseDossierFile(file, files);
  if (!refusal.empty()) return Fail(refusal);
  std::cout << records->size() << " dossiers imported (" << replaced << " replaced), " << count << " stored\n";
  return 0;
}

const CommandRegistration list("dossiers list", "dossiers list [--dir DIR]", ListDossiers);
const CommandRegistration exporter("dossiers export", "dossiers export [--format json|csv] [--dir DIR]",
                                   ExportDossiers);
const CommandRegistration importer("dossiers import",
                                   "dossiers import [--format json|csv] FILE [--replace] [--dir DIR]", ImportDossiers);

}  // namespace

}  // namespace vermol::tool
