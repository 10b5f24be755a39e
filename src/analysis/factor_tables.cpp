/*
 * Writes one remedy's label and coordinates into the byte table in the layout of its file.
 */
#include "analysis/factor_tables.h"

namespace vermol {

namespace {

std::size_t RecordStart(int record) {
  return static_cast<std::size_t>(record - 1) * kCoordinateRecordSize;
}

}  // namespace

void SetRecord(RemedyCoordinateTable& table, int record, const FactorCoordinates& coordinates) {
  std::size_t at = RecordStart(record);
  // The checked access throws for a record outside 1 to 400 before a byte is written.
  table.at(at) = 'R';
  // Remedy 7 gives R007.
  table.at(at + 1) = static_cast<std::uint8_t>('0' + record / 100 % 10);
  table.at(at + 2) = static_cast<std::uint8_t>('0' + record / 10 % 10);
  table.at(at + 3) = static_cast<std::uint8_t>('0' + record % 10);
  at += 4;
  for (const std::int16_t value : coordinates) {
    // Unsigned bits make the split plain: -2 is stored as FE FF.
    const auto bits = static_cast<std::uint16_t>(value);
    table.at(at) = static_cast<std::uint8_t>(bits & 0xFF);
    table.at(at + 1) = static_cast<std::uint8_t>(bits >> 8);
    at += 2;
  }
}

}  // namespace vermol
