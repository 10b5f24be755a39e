#include "analysis/factor_tables.h"

namespace vermol {

namespace {

std::size_t RowStart(int row) { return static_cast<std::size_t>(row - 1) * kPassageRowSize; }
std::size_t RecordStart(int record) {
  return static_cast<std::size_t>(record - 1) * kCoordinateRecordSize;
}

}  // namespace

std::int16_t RowWeight(const PassageMatrix& matrix, int row) {
  const std::size_t at = RowStart(row) + 4;
  return static_cast<std::int16_t>(matrix.at(at) | (matrix.at(at + 1) << 8));
}

std::int8_t RowLoading(const PassageMatrix& matrix, int row, int axis) {
  return static_cast<std::int8_t>(matrix.at(RowStart(row) + 6 + static_cast<std::size_t>(axis - 1)));
}

FactorCoordinates RecordCoordinates(const RemedyCoordinateTable& table, int record) {
  FactorCoordinates coordinates{};
  std::size_t at = RecordStart(record) + 4;
  for (auto& value : coordinates) {
    value = static_cast<std::int16_t>(table.at(at) | (table.at(at + 1) << 8));
    at += 2;
  }
  return coordinates;
}

void SetRecord(RemedyCoordinateTable& table, int record, const FactorCoordinates& coordinates) {
  std::size_t at = RecordStart(record);
  table.at(at) = 'R';
  table.at(at + 1) = static_cast<std::uint8_t>('0' + record / 100 % 10);
  table.at(at + 2) = static_cast<std::uint8_t>('0' + record / 10 % 10);
  table.at(at + 3) = static_cast<std::uint8_t>('0' + record % 10);
  at += 4;
  for (const std::int16_t value : coordinates) {
    const auto bits = static_cast<std::uint16_t>(value);
    table.at(at) = static_cast<std::uint8_t>(bits & 0xFF);
    table.at(at + 1) = static_cast<std::uint8_t>(bits >> 8);
    at += 2;
  }
}

}  // namespace vermol
