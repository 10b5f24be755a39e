// The factor files, the materia medica and the coordinate cache as arbitrary bytes, loaded the way
// the program loads them, then one analysis: no crash, no undefined arithmetic, and every number
// that reaches the report within its range.
//
// Input: a flags byte (bit 0 factor matrix present, 1 materia medica present, 2 cache present,
// 3 cache newer than the materia medica, 4-6 repeat the matrix, cache or materia medica bytes up to
// the file's full size), two 16-bit lengths (matrix, cache), 278 profile bytes, then the matrix,
// the cache and the materia medica bytes.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/factor_data.h"
#include "analysis/projection.h"
#include "message_sink_doubles.h"
#include "platform/system/fatal_io_error.h"
#include "platform/system/posix_file_system.h"
#include "records/materia_medica_file.h"
#include "reports/result_listing.h"

namespace {

using namespace vermol;

// A directory of our own for the whole run, removed at exit. The name lives in a plain array so
// that it outlasts every destructor that runs before the exit handler.
const char* Directory() {
  static char path[256] = {};
  if (path[0] == 0) {
    const std::string pattern = (std::filesystem::temp_directory_path() / "vermol-fuzz-XXXXXX").string();
    std::snprintf(path, sizeof path, "%s", pattern.c_str());
    if (::mkdtemp(path) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    });
  }
  return path;
}

// The part, or the part repeated up to `size` bytes when asked (an empty part stays empty).
std::vector<std::uint8_t> Part(const std::uint8_t* data, std::size_t length, bool repeat, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + length);
  if (repeat && length > 0) {
    while (bytes.size() < size) bytes.push_back(bytes[bytes.size() % length]);
  }
  return bytes;
}

void Put(const char* name, bool present, const std::vector<std::uint8_t>& bytes, std::time_t time) {
  const std::string path = std::string(Directory()) + "/" + name;
  std::filesystem::remove(path);
  if (!present) return;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  const timespec times[2] = {{time, 0}, {time, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckAnalysis(const Analysis& analysis) {
  for (const auto c : analysis.patient) Check(c >= -10000 && c <= 10000);
  for (int e = 0; e < analysis.ranking.rankedCount; ++e) {
    const RankedRemedy& entry = analysis.ranking.ranked[static_cast<std::size_t>(e)];
    Check(entry.remedy >= 1 && entry.remedy <= RemedyCount());
    Check(entry.uncertainty >= 0 && entry.uncertainty <= 100);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHead = 5 + kMaxSymptoms;
  if (size < kHead) return 0;
  const std::uint8_t flags = data[0];
  std::size_t rest = size - kHead;
  const std::size_t matrixLength = std::min<std::size_t>(data[1] | (data[2] << 8), rest);
  rest -= matrixLength;
  const std::size_t cacheLength = std::min<std::size_t>(data[3] | (data[4] << 8), rest);
  rest -= cacheLength;
  SymptomProfile profile;
  std::memcpy(profile.grades.data(), data + 5, kMaxSymptoms);
  const std::uint8_t* matrixBytes = data + kHead;
  const std::uint8_t* cacheBytes = matrixBytes + matrixLength;
  const std::uint8_t* mmhBytes = cacheBytes + cacheLength;

  constexpr std::time_t kDate = 1700000000;
  const auto matrix = Part(matrixBytes, matrixLength, flags & 0x10, kPassageMatrixSize);
  const auto cache = Part(cacheBytes, cacheLength, flags & 0x20, kRemedyCoordinateTableSize);
  Put("Passage7.Dta", flags & 0x01, matrix, kDate);
  Put("MMH.Vrm", flags & 0x02, Part(mmhBytes, rest, flags & 0x40, 65383), kDate);
  Put("RemedVp7.Dta", flags & 0x04, cache, flags & 0x08 ? kDate + 10 : kDate);

  PosixFileSystem files(Directory());
  test::RecordingSink messages;
  FactorData factors;
  MateriaMedicaFile materiaMedica;
  bool missing = false;
  try {
    LoadPassageMatrix(factors, files, [&](std::string_view) { missing = true; });
    if (missing) return 0;
    LoadMateriaMedicaFile(materiaMedica, files, messages);
    LoadRemedyCoordinates(factors, materiaMedica, files, messages);
  } catch (const FatalIoError&) {
    return 0;
  }
  ReportPages pages;
  AnalyseProfile(profile, factors, materiaMedica, pages);
  for (int n = 1; n <= ReportPages::kLines; ++n) Check(pages.line(2, n).size() <= ReportPages::kLineWidth);
  CheckAnalysis(RankProfile(profile, factors));

  // The ranking on a foreign coordinate table, which the fingerprint keeps out of the program.
  if (cache.size() >= kRemedyCoordinateTableSize) {
    std::memcpy(factors.remedyCoordinates->data(), cache.data(), kRemedyCoordinateTableSize);
    CheckAnalysis(RankProfile(profile, factors));
  }
  return 0;
}
