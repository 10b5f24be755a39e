#include "analysis/factor_data.h"

#include <stdexcept>
#include <string>

#include "analysis/cache_fingerprint.h"
#include "analysis/projection.h"
#include "platform/fatal_io_error.h"
#include "records/materia_medica_file.h"

namespace vermol {

namespace {

[[noreturn]] void Fatal(DosError status, std::string_view name) {
  throw FatalIoError(status, std::string(name));
}

void CloseOrFail(FileSystem& files, FileSystem::Handle handle, std::string_view name) {
  if (const DosError code = files.Close(handle); code != dos::kOk) Fatal(code, name);
}

// Reads the whole block from an open file and closes it; any failed read counts as a short one.
void ReadBlock(FileSystem& files, FileSystem::Handle handle, std::span<std::uint8_t> block,
               std::string_view name) {
  if (files.Read(handle, block) != dos::kOk) {
    files.Close(handle);
    Fatal(dos::kReadPastEnd, name);
  }
  CloseOrFail(files, handle, name);
}

// 0 when the cache cannot be opened.
std::int32_t CacheTime(FileSystem& files) {
  FileSystem::Handle handle = -1;
  if (files.Open(kCoordinateCacheName, OpenMode::kRead, handle) != dos::kOk) return 0;
  std::int32_t packed = 0;
  if (files.FileTime(handle, packed) != dos::kOk) packed = 0;
  CloseOrFail(files, handle, kCoordinateCacheName);
  return packed;
}

// True when the cache could be read; a cache that vanished since its date was taken is rebuilt.
bool ReadCache(RemedyCoordinateTable& table, FileSystem& files) {
  FileSystem::Handle handle = -1;
  if (files.Open(kCoordinateCacheName, OpenMode::kRead, handle) != dos::kOk) return false;
  ReadBlock(files, handle, table, kCoordinateCacheName);
  return true;
}

void WriteCache(const RemedyCoordinateTable& table, FileSystem& files) {
  FileSystem::Handle handle = -1;
  if (const DosError code = files.Open(kCoordinateCacheName, OpenMode::kCreate, handle); code != dos::kOk) {
    Fatal(code, kCoordinateCacheName);
  }
  if (files.Write(handle, table) != dos::kOk) {
    files.Close(handle);
    Fatal(dos::kDiskFull, kCoordinateCacheName);
  }
  CloseOrFail(files, handle, kCoordinateCacheName);
}

}  // namespace

void LoadPassageMatrix(FactorData& data, FileSystem& files,
                       const std::function<void(std::string_view)>& reportMissingFile) {
  data.passageMatrix = std::make_unique<PassageMatrix>();
  FileSystem::Handle handle = -1;
  if (files.Open(kPassageFileName, OpenMode::kRead, handle) != dos::kOk) {
    reportMissingFile(kPassageFileName);
    return;
  }
  ReadBlock(files, handle, *data.passageMatrix, kPassageFileName);
}

void BuildRemedyCoordinates(FactorData& data, const MateriaMedicaFile& materiaMedica) {
  if (!data.passageMatrix || !data.remedyCoordinates) {
    throw std::logic_error("remedy coordinates built without their tables");
  }
  for (int remedy = 1; remedy <= data.remedyCount && remedy <= kCoordinateRecords; ++remedy) {
    PatientName name;
    SymptomProfile profile;
    GetRemedy(materiaMedica, remedy, name, profile);
    SetRecord(*data.remedyCoordinates, remedy, ProjectProfile(*data.passageMatrix, profile));
  }
}

void LoadRemedyCoordinates(FactorData& data, const MateriaMedicaFile& materiaMedica, FileSystem& files) {
  if (!data.passageMatrix) throw std::logic_error("remedy coordinates loaded before the factor matrix");
  data.remedyCount = RemedyCount();
  const std::int32_t materiaMedicaTime = MateriaMedicaFileTime(files);
  const std::int32_t cacheTime = CacheTime(files);
  data.remedyCoordinates = std::make_unique<RemedyCoordinateTable>();
  RemedyCoordinateTable& table = *data.remedyCoordinates;

  const CacheFingerprint fingerprint{Fingerprint(materiaMedica.image.Data()),
                                     Fingerprint(*data.passageMatrix)};
  if (materiaMedicaTime < cacheTime && ReadCache(table, files) && CarriesFingerprint(table, fingerprint)) {
    return;
  }
  table.fill(0);
  BuildRemedyCoordinates(data, materiaMedica);
  StampFingerprint(table, fingerprint);
  WriteCache(table, files);
}

void ReleaseFactorData(FactorData& data) {
  data.passageMatrix.reset();
  data.remedyCoordinates.reset();
}

}  // namespace vermol
