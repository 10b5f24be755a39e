#pragma once
// Dates of records as text, "YYYY-MM-DD HH:MM:SS", for the exchange formats and the lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermol::tool {

// The text of a packed DOS date-time.
std::string StampText(std::int32_t stamp);
// The packed date-time of a text in exactly that form, of a day that exists from 1980 to 2107
// (what the packed form holds); seconds are kept in steps of two, as the file keeps them.
std::optional<std::int32_t> ParseStampText(std::string_view text);

}  // namespace vermol::tool
