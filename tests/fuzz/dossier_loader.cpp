// A dossier file as arbitrary bytes, loaded the way the program loads it: no crash, and when the
// file is managed, a sound current-layout file on disk and an image whose reads stay in range.
//
// Input: a flags byte (bit 0: the bytes lie under "Dossiers.Bak" instead of "Dossiers.Vrm", for
// the recovery; bit 1: a copy also lies under "Dossiers.New"), then the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "loader_fuzzing.h"
#include "message_sink_doubles.h"
#include "platform/system/posix_file_system.h"
#include "records/dossier_file.h"
#include "records/dossier_reader.h"

namespace {

using namespace vermol;

using fuzz::Check;
using test::RecordingSink;

const std::string& Directory() { return fuzz::Directory("vermol-fuzz-dossiers"); }

void Put(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream(Directory() + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Directory(), ignored))
    std::filesystem::remove(entry.path(), ignored);
  const std::uint8_t flags = data[0];
  Put(flags & 1 ? "Dossiers.Bak" : "Dossiers.Vrm", data + 1, size - 1);
  if (flags & 2) Put("Dossiers.New", data + 1, size - 1);

  PosixFileSystem files(Directory());
  RecordingSink sink;
  DossierFile file;
  LoadDossierFile(file, files, sink);
  PatientName name = EmptyName();
  SymptomProfile profile;
  std::int16_t position = 0;
  ReadPendingPatient(file, name, profile, position);
  if (name[0] != 64) Check(position >= 1 && position <= kMaxSymptoms);
  if (file.managed) {
    const int count = file.image.Count();
    Check(count >= 0 && count <= kMaxRecords);
    for (const std::int16_t entry : file.letterIndex) Check(entry >= 1 && entry <= (count > 1 ? count : 1));
    RecordFileImage onDisk;
    Check(ReadDossierImage(files, kDossierFileName, onDisk).kind == DossierReadVerdict::kRead);
    Check(std::filesystem::file_size(Directory() + "/Dossiers.Vrm") == kRecordFileSize);
    Check(!files.Exists(kDossierNewName));
  }
  ReleaseDossierFile(file, files);
  return 0;
}
