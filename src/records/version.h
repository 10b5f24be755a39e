#pragma once
// The program's version, written into the record-file headers and shown in the header line.
#include <string_view>

namespace vermol {

inline constexpr std::string_view kVersionText = "2.7 (10.2004)";  // VersionText, 13 characters

}  // namespace vermol
