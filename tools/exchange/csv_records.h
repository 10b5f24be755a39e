#pragma once
// The CSV form of the exchange: an optional header line starting with "name", then one line per
// record, "name,date,s1,...,s278" (RFC 4180 quoting; an empty date is none).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_entry.h"

namespace vermol::tool {

// The entries of a CSV text (a UTF-8 byte-order mark allowed); on a fault, nothing, and `error`
// says which line and why.
std::optional<std::vector<ExchangeEntry>> ReadCsvEntries(std::string_view text, std::string& error);

std::string CsvHeaderLine();

// The fields of the CSV line at `at`, which moves past its end (RFC 4180 quoting, a quoted field
// may hold line ends); false for an unclosed quote. And one field as a CSV line writes it.
bool ReadCsvLine(std::string_view text, std::size_t& at, std::vector<std::string>& fields);
std::string CsvField(std::string_view utf8);
std::string CsvRecordLine(std::string_view nameUtf8, std::string_view date, std::span<const std::int8_t> grades);

}  // namespace vermol::tool
