#pragma once
// One record as an exchange text gives it, its grades already read, before the name, the date and
// the number of grades are checked.
#include <cstdint>
#include <string>
#include <vector>

namespace vermol::tool {

struct ExchangeEntry {
  std::string where;  // for messages: "line 3", "record 2"
  std::string name;   // UTF-8
  std::string date;   // empty when none is given
  std::vector<std::int8_t> grades;  // each -1 (unanswered) to 9
};

inline constexpr std::int8_t kLowestGrade = -1;
inline constexpr std::int8_t kHighestGrade = 9;

}  // namespace vermol::tool
