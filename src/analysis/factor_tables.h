#pragma once
// The two tables of the analysis, kept in memory exactly as stored in their files (little-endian):
// the factor matrix "Passage7.Dta" (556 rows of 44 bytes: 4 unused bytes, a signed 16-bit row
// weight, 38 signed 8-bit loadings; rows 2i-1 and 2i belong to symptom i) and the remedy coordinate
// cache "RemedVp7.Dta" (400 records of 80 bytes: "R" and a three-digit remedy number, then 38
// signed 16-bit coordinates).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vermol {

inline constexpr int kFactorAxes = 38;
inline constexpr int kPassageRows = 556;
inline constexpr std::size_t kPassageRowSize = 44;
inline constexpr std::size_t kPassageMatrixSize = kPassageRows * kPassageRowSize;  // 24464
inline constexpr int kCoordinateRecords = 400;
inline constexpr std::size_t kCoordinateRecordSize = 80;
inline constexpr std::size_t kRemedyCoordinateTableSize =
    kCoordinateRecords * kCoordinateRecordSize;  // 32000

// A profile's centred and normalised coordinates (length about 10000), axis 1 first.
using FactorCoordinates = std::array<std::int16_t, kFactorAxes>;

using PassageMatrix = std::array<std::uint8_t, kPassageMatrixSize>;
using RemedyCoordinateTable = std::array<std::uint8_t, kRemedyCoordinateTableSize>;

// row 1..556, axis 1..38.
inline std::int16_t RowWeight(const PassageMatrix& matrix, int row) {
  const std::size_t at = static_cast<std::size_t>(row - 1) * kPassageRowSize + 4;
  return static_cast<std::int16_t>(matrix[at] | (matrix[at + 1] << 8));
}
inline std::int8_t RowLoading(const PassageMatrix& matrix, int row, int axis) {
  return static_cast<std::int8_t>(
      matrix[static_cast<std::size_t>(row - 1) * kPassageRowSize + 6 + static_cast<std::size_t>(axis - 1)]);
}

// The 38 little-endian values of record 1..400.
inline const std::uint8_t* RecordValues(const RemedyCoordinateTable& table, int record) {
  return table.data() + static_cast<std::size_t>(record - 1) * kCoordinateRecordSize + 4;
}
// Value `axis` (0-based) of such a block: on a little-endian host a plain load.
inline std::int16_t ValueAt(const std::uint8_t* values, std::size_t axis) {
  const std::uint8_t* at = values + 2 * axis;
  if constexpr (std::endian::native == std::endian::little) {
    std::int16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  } else {
    return static_cast<std::int16_t>(at[0] | (at[1] << 8));
  }
}
inline FactorCoordinates RecordCoordinates(const RemedyCoordinateTable& table, int record) {
  FactorCoordinates coordinates;
  const std::uint8_t* values = RecordValues(table, record);
  for (std::size_t j = 0; j < coordinates.size(); ++j) coordinates[j] = ValueAt(values, j);
  return coordinates;
}
// Writes the label "R" + three digits and the coordinates of record `record`.
void SetRecord(RemedyCoordinateTable& table, int record, const FactorCoordinates& coordinates);

}  // namespace vermol
