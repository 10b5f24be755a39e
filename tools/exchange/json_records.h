#pragma once
// The JSON form of the exchange: an array of objects with "name" (text), "date" (text or null) and
// "grades" (whole numbers); other members are passed over. Read and written through nlohmann-json.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_entry.h"

namespace vermol::tool {

// The entries of a JSON text without NUL bytes (the parser takes one for the end of the text); a
// UTF-8 byte-order mark is allowed. On a fault, nothing, and `error` says where and why.
std::optional<std::vector<ExchangeEntry>> ReadJsonEntries(std::string_view text, std::string& error);

// {"name": ..., "date": ..., "grades": [...]} on one line.
std::string JsonRecordText(std::string_view nameUtf8, std::string_view date, std::span<const std::int8_t> grades);

}  // namespace vermol::tool
