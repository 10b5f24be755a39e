#pragma once
// The coordinate cache belongs to one materia medica and one factor matrix. File dates alone do not
// show it (a replaced factor matrix, a materia medica copied with an old date), so the cache carries
// a fingerprint of both in records 399 and 400, which hold no remedy.
#include <cstdint>
#include <span>

#include "analysis/factor_tables.h"

namespace vermol {

struct CacheFingerprint {
  std::uint64_t materiaMedica = 0;
  std::uint64_t passageMatrix = 0;
};

// A 64-bit FNV-1a hash over little-endian eight-byte words in four interleaved lanes, then the
// remaining bytes; the same on every machine.
std::uint64_t Fingerprint(std::span<const std::uint8_t> bytes);

void StampFingerprint(RemedyCoordinateTable& table, const CacheFingerprint& fingerprint);
bool CarriesFingerprint(const RemedyCoordinateTable& table, const CacheFingerprint& fingerprint);

}  // namespace vermol
