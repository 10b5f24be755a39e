#include "analysis/factor_data.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "analysis/cache_fingerprint.h"
#include "analysis/projection.h"
#include "platform/system/fatal_io_error.h"
#include "records/materia_medica_file.h"

namespace vermol {

namespace {

// "Attention", O~K~: the run goes on with the coordinates in memory.
constexpr std::uint16_t kCacheWarningOptions = msg::kAttention | msg::kOkButton;
constexpr std::string_view kCacheNotWritten =
    "\x03No se puede escribir el fichero RemedVp7.Dta.\r"
    "\x03Las coordenadas de los remedios se calcularan\r"
    "\x03" "de nuevo en cada inicio.";

[[noreturn]] void Fatal(DosError status, std::string_view name) {
  throw FatalIoError(status, std::string(name));
}

void CloseOrFail(FileSystem& files, FileSystem::Handle handle, std::string_view name) {
  if (const DosError code = files.Close(handle); code != dos::kOk) Fatal(code, name);
}

// Reads the whole block from an open file and closes it; any failed read counts as a short one,
// and leaves the block all zeros rather than whatever it held before the read.
void ReadBlock(FileSystem& files, FileSystem::Handle handle, std::span<std::uint8_t> block,
               std::string_view name) {
  if (files.Read(handle, block) != dos::kOk) {
    std::ranges::fill(block, std::uint8_t{0});
    files.Close(handle);
    Fatal(dos::kReadPastEnd, name);
  }
  CloseOrFail(files, handle, name);
}

// True when the cache is strictly newer than the materia medica (their DOS times compared, as
// they always were) and holds exactly one table; one opening for the time and the table. The cache
// is derived data: one that vanished, is cut short (a full disk, a crash while it was written) or
// has grown is simply made again.
bool ReadFreshCache(RemedyCoordinateTable& table, FileSystem& files, std::int32_t materiaMedicaTime) {
  FileSystem::Handle handle = -1;
  if (files.Open(kCoordinateCacheName, OpenMode::kRead, handle) != dos::kOk) return false;
  std::int32_t cacheTime = 0;
  if (files.FileTime(handle, cacheTime) != dos::kOk) cacheTime = 0;
  bool whole = false;
  if (materiaMedicaTime < cacheTime) {
    std::uint8_t beyond[1];
    whole = files.Read(handle, table) == dos::kOk && files.Read(handle, beyond) == dos::kReadPastEnd;
  }
  files.Close(handle);  // nothing was written: a failing close loses nothing
  return whole;
}

// Writes the table under a new name of its own, flushes it to the disk, then puts it in the
// cache's place in one rename: a link or a file lying in wait under either name is never written
// through, and a crash or a power cut leaves the old cache or the whole new one, never a name
// over data that never reached the disk. (Rewritten only when stale, so the flush is rare.)
DosError WriteNewCache(const RemedyCoordinateTable& table, FileSystem& files) {
  const std::string work = CoordinateCacheWorkName();
  files.Erase(work);  // left by a run of the same number that was cut short
  FileSystem::Handle handle = -1;
  if (const DosError code = files.Open(work, OpenMode::kCreateNew, handle)) return code;
  DosError code = files.Write(handle, table);
  if (code == dos::kOk) code = files.Sync(handle);
  if (const DosError closed = files.Close(handle); code == dos::kOk) code = closed;
  if (code == dos::kOk) code = files.Replace(work, kCoordinateCacheName);
  if (code != dos::kOk) files.Erase(work);
  return code;
}

bool WriteCache(const RemedyCoordinateTable& table, FileSystem& files) {
  const DosError code = WriteNewCache(table, files);
  if (code != dos::kDiskFull) return code == dos::kOk;
  // A disk with room for one cache only: the old one is derived data and makes way.
  files.Erase(kCoordinateCacheName);
  return WriteNewCache(table, files) == dos::kOk;
}

}  // namespace

std::string CoordinateCacheWorkName() { return "RemedVp7." + std::to_string(::getpid()); }

void LoadPassageMatrix(FactorData& data, FileSystem& files,
                       const std::function<void(std::string_view)>& reportMissingFile) {
  // Not cleared first: the read fills it whole or clears it.
  data.passageMatrix = std::make_unique_for_overwrite<PassageMatrix>();
  FileSystem::Handle handle = -1;
  if (files.Open(kPassageFileName, OpenMode::kRead, handle) != dos::kOk) {
    data.passageMatrix->fill(0);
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

void LoadRemedyCoordinates(FactorData& data, const MateriaMedicaFile& materiaMedica, FileSystem& files,
                           MessageSink& messages) {
  if (!data.passageMatrix) throw std::logic_error("remedy coordinates loaded before the factor matrix");
  data.remedyCount = RemedyCount();
  // The time the load took, where this materia medica was loaded from the files.
  const std::int32_t materiaMedicaTime =
      materiaMedica.fileTime ? *materiaMedica.fileTime : MateriaMedicaFileTime(files);
  // Filled whole by a fresh cache, or cleared below before it is built.
  data.remedyCoordinates = std::make_unique_for_overwrite<RemedyCoordinateTable>();
  RemedyCoordinateTable& table = *data.remedyCoordinates;

  const CacheFingerprint fingerprint{Fingerprint(materiaMedica.image.Data()),
                                     Fingerprint(*data.passageMatrix)};
  if (ReadFreshCache(table, files, materiaMedicaTime) && CarriesFingerprint(table, fingerprint)) {
    return;
  }
  table.fill(0);
  BuildRemedyCoordinates(data, materiaMedica);
  StampFingerprint(table, fingerprint);
  if (!WriteCache(table, files)) messages.Show(kCacheNotWritten, kCacheWarningOptions);
}

void ReleaseFactorData(FactorData& data) {
  data.passageMatrix.reset();
  data.remedyCoordinates.reset();
}

}  // namespace vermol
