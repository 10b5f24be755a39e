#pragma once
// Fixed texts laid out in rows: character 13 ends a line, a line starting with character 3 is
// centred, lines longer than the area wrap at blanks. The static-text view draws its rows so, and
// the terminal driver its own notice, which has no view to draw it.
#include <string>
#include <string_view>
#include <vector>

namespace vermol {

// The rows a text occupies in a width-column area of at most maxRows rows; each row is exactly
// width bytes (blank-padded, centring applied). A word longer than the width is cut.
std::vector<std::string> LayoutStaticText(std::string_view cp850, int width, int maxRows);

}  // namespace vermol
