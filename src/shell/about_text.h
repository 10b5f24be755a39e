#pragma once
// The 23 lines of the main screen's about text (cp850), each at most 80 characters.
#include <array>
#include <string_view>

namespace vermol {

inline constexpr int kAboutLines = 23;
extern const std::array<std::string_view, kAboutLines> kAboutText;

}  // namespace vermol
