#include "analysis/cache_fingerprint.h"

#include <algorithm>
#include <array>

#include "records/materia_medica_file.h"

namespace vermol {

namespace {

// Record 399 onwards: a mark, then the two fingerprints, little-endian.
constexpr int kFingerprintRecord = 399;
static_assert(RemedyCount() < kFingerprintRecord, "the fingerprint needs a record no remedy uses");
constexpr std::size_t kAt = (kFingerprintRecord - 1) * kCoordinateRecordSize;
constexpr std::array<std::uint8_t, 8> kMark = {'V', 'e', 'r', 'm', 'o', 'l', 'F', '1'};
constexpr std::size_t kSize = kMark.size() + 16;

std::array<std::uint8_t, kSize> Encode(const CacheFingerprint& fingerprint) {
  std::array<std::uint8_t, kSize> bytes{};
  std::copy(kMark.begin(), kMark.end(), bytes.begin());
  for (int i = 0; i < 8; ++i) {
    bytes[kMark.size() + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(fingerprint.materiaMedica >> (8 * i));
    bytes[kMark.size() + 8 + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(fingerprint.passageMatrix >> (8 * i));
  }
  return bytes;
}

}  // namespace

std::uint64_t Fingerprint(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

void StampFingerprint(RemedyCoordinateTable& table, const CacheFingerprint& fingerprint) {
  const auto bytes = Encode(fingerprint);
  std::copy(bytes.begin(), bytes.end(), table.begin() + kAt);
}

bool CarriesFingerprint(const RemedyCoordinateTable& table, const CacheFingerprint& fingerprint) {
  const auto bytes = Encode(fingerprint);
  return std::equal(bytes.begin(), bytes.end(), table.begin() + kAt);
}

}  // namespace vermol
