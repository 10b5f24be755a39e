/*
 * Hashes byte blocks and stores a pair of hashes inside the coordinate table, so that a cached
 * table can be matched to the data it was computed from. Stamping and checking share one encoding,
 * Encode, and one offset, so a change to either makes existing caches fail the check. The stamp
 * must go in after the table has been cleared and filled, since clearing would wipe it.
 */
#include "analysis/cache_fingerprint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "records/materia_medica_file.h"

namespace vermol {

namespace {

// Record 399 onwards: a mark, then the two fingerprints, little-endian.
constexpr int kFingerprintRecord = 399;
static_assert(RemedyCount() < kFingerprintRecord, "the fingerprint needs a record no remedy uses");
// Byte 398 * 80 = 31840; the 24 bytes of mark and hashes end well inside record 399.
constexpr std::size_t kAt = (kFingerprintRecord - 1) * kCoordinateRecordSize;
constexpr std::array<std::uint8_t, 8> kMark = {'V', 'e', 'r', 'm', 'o', 'l', 'F', '1'};
constexpr std::size_t kSize = kMark.size() + 16;

// Needs at least eight bytes; both branches give the same word, so a hash does not depend on the
// host's byte order.
std::uint64_t LittleEndianWord(std::span<const std::uint8_t> eight) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, eight.data(), sizeof word);
  } else {
    for (std::size_t k = 0; k < 8; ++k) word |= static_cast<std::uint64_t>(eight[k]) << (8 * k);
  }
  return word;
}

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
  constexpr std::uint64_t kPrime = 1099511628211ull;
  constexpr std::size_t kLanes = 4;
  constexpr std::size_t kStep = 8 * kLanes;
  // A start-up hashes 90 KB: four independent lanes of eight-byte words keep the multiplier busy.
  std::array<std::uint64_t, kLanes> lanes;
  lanes.fill(14695981039346656037ull);
  std::size_t i = 0;
  for (; i + kStep <= bytes.size(); i += kStep) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      lanes[lane] = (lanes[lane] ^ LittleEndianWord(bytes.subspan(i + 8 * lane, 8))) * kPrime;
    }
  }
  // The tail goes into lane 0 before the other lanes are folded in. With 70 bytes, two rounds take
  // 64 and the last 6 are hashed singly; an empty block skips both loops but still folds the
  // lanes.
  std::uint64_t hash = lanes[0];
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * kPrime;
  for (std::size_t lane = 1; lane < kLanes; ++lane) hash = (hash ^ lanes[lane]) * kPrime;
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
