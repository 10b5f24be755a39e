#pragma once
// Just enough JSON for the exchange format: an array of objects with "name" and "date" strings
// and a "grades" array of integers; other members are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermol::tool {

struct JsonRecord {
  std::string name, date;  // UTF-8
  std::vector<long long> grades;
};

// Nothing on malformed input, and `error` says where.
std::optional<std::vector<JsonRecord>> ReadJsonRecords(std::string_view text, std::string& error);

}  // namespace vermol::tool
