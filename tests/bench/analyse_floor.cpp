// The fair floor of a whole `vermol-tool analyse` run: what any implementation of the command must do
// and nothing more. It reads the three files in one block each; checks the coordinate cache as its
// format demands (newer than the materia medica by their DOS local times, so the time zone is read,
// and carrying the fingerprint of both data files, which is recomputed with the cache's own hash);
// takes the patient's rows of the factor matrix; does the full arithmetic of the analysis
// (arithmetic_floor.h); and writes page 2's 22 lines, the ten best by name, in one write.
//   analyse_floor DIR PROFILE
// PROFILE is the tool's text: 278 characters, '-' unanswered or a grade '0'-'9'. No checks of
// content, no messages, and no consistency rules (under 0.1 us an analysis, far below a process's
// noise; so where they change grades its ten may differ): a floor, not a second tool.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "arithmetic_floor.h"

namespace {

using vermol::bench::FloorInput;

constexpr std::size_t kSymptoms = 278;
constexpr std::size_t kRemedies = 398;
constexpr std::size_t kRecordFileHeader = 20, kRecordSize = 163, kNameLength = 20;
constexpr std::size_t kFingerprintAt = 398 * vermol::kCoordinateRecordSize + 8;  // after its mark

// The whole file in one read, and its DOS local date-time packed as the cache's check compares it.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, std::uint32_t& dosTime) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat status {};
  bool read = ::fstat(fd, &status) == 0;
  if (read) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    read = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    std::tm local{};
    const std::time_t seconds = status.st_mtime;
    ::localtime_r(&seconds, &local);
    dosTime = static_cast<std::uint32_t>(local.tm_year - 80) << 25 | static_cast<std::uint32_t>(local.tm_mon + 1) << 21 |
              static_cast<std::uint32_t>(local.tm_mday) << 16 | static_cast<std::uint32_t>(local.tm_hour) << 11 |
              static_cast<std::uint32_t>(local.tm_min) << 5 | static_cast<std::uint32_t>(local.tm_sec / 2);
  }
  ::close(fd);
  return read;
}

// The cache's hash (FNV-1a over eight-byte words in four lanes, then the rest), as its records
// 399-400 hold it: a reader cannot check them with any other.
std::uint64_t Fingerprint(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t lanes[4] = {14695981039346656037ull, 14695981039346656037ull, 14695981039346656037ull,
                            14695981039346656037ull};
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i + 8 * lane, 8);
      lanes[lane] = (lanes[lane] ^ word) * kPrime;
    }
  }
  std::uint64_t hash = lanes[0];
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  for (std::size_t lane = 1; lane < 4; ++lane) hash = (hash ^ lanes[lane]) * kPrime;
  return hash;
}

char* Digits(char* at, int value, int width) {
  for (int k = width - 1; k >= 0; --k, value /= 10) at[k] = static_cast<char>('0' + value % 10);
  return at + width;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strlen(argv[2]) != kSymptoms) return 2;
  const std::string dir = argv[1];
  std::vector<std::uint8_t> matrix, mmh, cache;
  std::uint32_t matrixTime = 0, mmhTime = 0, cacheTime = 0;
  if (!ReadWhole(dir + "/Passage7.Dta", matrix, matrixTime) || matrix.size() < vermol::kPassageMatrixSize ||
      !ReadWhole(dir + "/MMH.Vrm", mmh, mmhTime) || mmh.size() < kRecordFileHeader + 401 * kRecordSize ||
      !ReadWhole(dir + "/RemedVp7.Dta", cache, cacheTime) || cache.size() != vermol::kRemedyCoordinateTableSize) {
    return 1;
  }
  // A stale cache would be rebuilt; the floor is timed on a fresh one only, so it just refuses.
  std::uint64_t stored[2];
  std::memcpy(stored, cache.data() + kFingerprintAt, sizeof stored);
  if (!(mmhTime < cacheTime) || stored[0] != Fingerprint(mmh.data(), mmh.size()) ||
      stored[1] != Fingerprint(matrix.data(), vermol::kPassageMatrixSize)) {
    return 1;
  }

  // The rows the grades select: the grade's row and its complement's, as the analysis weighs them.
  const char* profile = argv[2];
  int highest = 0;
  for (std::size_t s = 0; s < kSymptoms; ++s) {
    if (profile[s] >= '0' && profile[s] <= '9') highest = std::max(highest, profile[s] - '0');
  }
  FloorInput input;
  input.rows.reserve(2 * kSymptoms);
  auto addRow = [&](std::size_t row, int value) {  // row 0-based
    if (value <= 0) return;
    const std::uint8_t* at = matrix.data() + row * vermol::kPassageRowSize;
    FloorInput::Row contribution{value, static_cast<double>(static_cast<std::int16_t>(at[4] | at[5] << 8)), {}};
    std::memcpy(contribution.loadings.data(), at + 6, vermol::kFactorAxes);
    input.rows.push_back(contribution);
  };
  for (std::size_t s = 0; s < kSymptoms; ++s) {
    if (profile[s] < '0' || profile[s] > '9' || s + 1 == 14) continue;  // symptom 14 never weighs
    addRow(2 * s, profile[s] - '0');
    addRow(2 * s + 1, highest - (profile[s] - '0'));
  }
  input.remedies.resize(kRemedies);
  for (std::size_t r = 0; r < kRemedies; ++r) {
    std::memcpy(input.remedies[r].data(), cache.data() + r * vermol::kCoordinateRecordSize + 4, 2 * vermol::kFactorAxes);
  }
  std::vector<double> scores(kRemedies);
  const vermol::bench::FloorResult result = vermol::bench::ArithmeticFloor<vermol::bench::FloorShape::kFull>(input, scores);

  // Page 2 as the tool prints it: a heading, the ten best (place, name, likeness, uncertainty), the
  // reading notes; about the same bytes, in one write.
  static constexpr char kHeading[] = "    Remedio              Parecido      Incertidumbre\n \n";
  static constexpr char kNotes[] =
      " \n----------------------------\nLectura de los resultados :\n"
      "  El perfil del paciente ha sido comparado con cerca de 400 remedios.\n"
      "  Una incertidumbre del 1 % es una probabilidad que significa :\n"
      "    \"Si las descripciones son fieles, hay 1 posibilidad sobre 100 para\n"
      "    que el parecido paciente/remedio sea hecho del azar (casualidad)\".\n"
      "Obras para profundizar :\n"
      "  Una bibliografia detallada est\xc3\xa0 disponible en la rese\xc3\xb1" "a del programa.\n \n";
  static constexpr const char* kLikeness[] = {"Muy debil     ", "Debil         ", "Notable       ", "Fuerte        "};
  std::array<char, 2048> page;
  char* at = std::copy(kHeading, kHeading + sizeof kHeading - 1, page.data());
  for (std::size_t e = 0; e < result.best.size(); ++e) {
    at = Digits(at, static_cast<int>(e) + 1, 2);
    *at++ = '/';
    *at++ = ' ';
    const std::uint8_t* name = mmh.data() + kRecordFileHeader + static_cast<std::size_t>(result.bestRemedy[e]) * kRecordSize;
    at = std::copy(name, name + kNameLength, at);
    *at++ = ' ';
    const char* likeness = kLikeness[std::clamp(static_cast<int>(result.best[e] * 4), 0, 3)];
    at = std::copy(likeness, likeness + 14, at);
    *at++ = '(';
    at = Digits(at, static_cast<int>(result.uncertainty[e] * 1000 + 0.5) % 1000000, 6);
    *at++ = ' ';
    *at++ = '%';
    *at++ = ')';
    *at++ = '\n';
  }
  at = std::copy(kNotes, kNotes + sizeof kNotes - 1, at);
  const auto length = static_cast<std::size_t>(at - page.data());
  return ::write(1, page.data(), length) == static_cast<ssize_t>(length) ? 0 : 1;
}
