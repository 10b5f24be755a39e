#pragma once
// A data directory for the analysis tests: a synthetic factor matrix and materia medica laid out as
// files, with helpers to load them the way the program does and to set file dates.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "analysis/factor_data.h"
#include "message_sink_doubles.h"
#include "platform/system/posix_file_system.h"
#include "records/materia_medica_file.h"
#include "synthetic_data.h"
#include "temp_directory.h"

namespace vermol::test {

inline constexpr std::time_t kMateriaMedicaDate = 1700000000;  // 14 Nov 2023

// Sets a file's modification time (seconds since 1970).
inline void SetFileTime(const std::string& path, std::time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

struct AnalysisFiles {
  AnalysisFiles() = default;
  // A factor matrix and a full materia medica made from the two seeds.
  AnalysisFiles(std::uint32_t matrixSeed, std::uint32_t materiaMedicaSeed) {
    PutPassageMatrix(matrixSeed);
    PutMateriaMedica(materiaMedicaSeed);
  }

  TempDirectory directory;

  void PutPassageMatrix(std::uint32_t seed) const { directory.Put("Passage7.Dta", Bytes(RandomPassageMatrix(seed))); }
  void PutMateriaMedica(std::uint32_t seed, int remedies = RemedyCount()) const {
    directory.Put("MMH.Vrm", BuildRecordFileImage(RandomRemedies(seed, remedies)).Bytes());
    SetFileTime(directory / "MMH.Vrm", kMateriaMedicaDate);
  }
  void SetCacheTime(std::time_t offsetFromMateriaMedica) const {
    SetFileTime(directory / "RemedVp7.Dta", kMateriaMedicaDate + offsetFromMateriaMedica);
  }
};

// The program's start-up order: factor matrix, materia medica, then the coordinates.
struct LoadedData {
  FactorData factors;
  MateriaMedicaFile materiaMedica;
};

inline void LoadAll(LoadedData& data, FileSystem& files) {
  RecordingSink messages;
  LoadPassageMatrix(data.factors, files, [](std::string_view) {});
  LoadMateriaMedicaFile(data.materiaMedica, files, messages);
  LoadRemedyCoordinates(data.factors, data.materiaMedica, files, messages);
}

}  // namespace vermol::test
