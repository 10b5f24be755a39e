#pragma once
// The analysis module's data: the factor matrix read from "Passage7.Dta" and the remedies'
// coordinates, read from the cache "RemedVp7.Dta" or projected again and written back. Loaded at
// start-up, read-only for the run, released at shutdown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/factor_tables.h"
#include "platform/system/file_system.h"
#include "platform/system/message_sink.h"

namespace vermol {

struct MateriaMedicaFile;

inline constexpr std::string_view kPassageFileName = "Passage7.Dta";
inline constexpr std::string_view kCoordinateCacheName = "RemedVp7.Dta";
// The name this run writes a new cache under before it takes the cache's place: one of its own
// ("RemedVp7." and the process number), so that two runs that find the same stale cache at once
// never write into, erase or rename each other's file.
std::string CoordinateCacheWorkName();

struct FactorData {
  std::unique_ptr<PassageMatrix> passageMatrix;              // null until loaded
  std::unique_ptr<RemedyCoordinateTable> remedyCoordinates;  // null until loaded
  std::int16_t remedyCount = 0;
};

// A "Passage7.Dta" that cannot be opened goes to reportMissingFile; one shorter than its 24464
// bytes throws FatalIoError 100, a failed close the system's code.
void LoadPassageMatrix(FactorData& data, FileSystem& files,
                       const std::function<void(std::string_view)>& reportMissingFile);
// Reads the cache when it is strictly newer than "MMH.Vrm", exactly one table long and belongs to
// the current materia medica and factor matrix; otherwise projects every remedy and rewrites it.
// A cache that cannot be written leaves the table in memory for the run, with one warning.
// Needs the matrix.
void LoadRemedyCoordinates(FactorData& data, const MateriaMedicaFile& materiaMedica, FileSystem& files,
                           MessageSink& messages);
// Projects remedies 1 to the remedy count into the table (labels R001, R002, ...).
void BuildRemedyCoordinates(FactorData& data, const MateriaMedicaFile& materiaMedica);
void ReleaseFactorData(FactorData& data);

}  // namespace vermol
