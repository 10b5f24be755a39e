#pragma once
// The program's version, shown in the header line and written into record-file headers.
#include <string_view>

namespace vermol {

inline constexpr std::string_view kVersionText = "2.7 (10.2004)";  // VersionText, 13 characters

}  // namespace vermol
