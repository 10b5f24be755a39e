/*
 * Cuts a text into lines at character 13, wraps each line to the width and pads every row with
 * blanks, until the text or the row limit ends.
 */
#include "platform/terminal/text_layout.h"

namespace vermol {

namespace {
constexpr char kLineBreak = 13;
constexpr char kCentre = 3;

std::string Positioned(std::string_view line, int width, bool centre) {
  std::string row;
  // An odd remainder goes to the right: width 10 with 5 characters gives 2 blanks before and 3
  // after. The piece must not be longer than width, or the count would turn negative.
  if (centre) row.assign(static_cast<std::size_t>((width - static_cast<int>(line.size())) / 2), ' ');
  row += line;
  row.resize(static_cast<std::size_t>(width), ' ');
  return row;
}
}  // namespace

std::vector<std::string> LayoutStaticText(std::string_view text, int width, int maxRows) {
  std::vector<std::string> rows;
  if (width <= 0 || maxRows <= 0) return rows;
  const auto room = static_cast<std::size_t>(width);
  std::size_t i = 0;
  while (i < text.size() && static_cast<int>(rows.size()) < maxRows) {
    std::size_t end = text.find(kLineBreak, i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(i, end - i);
    const bool centre = !line.empty() && line.front() == kCentre;
    if (centre) line.remove_prefix(1);
    // The body runs at least once, so an empty line still gives a blank row.
    do {
      std::string_view piece = line;
      std::string_view rest;
      if (line.size() > room) {
        // The search includes one character past the width, so a word ending exactly at the edge
        // stays whole: with width 5, "hello world" is cut at the blank at index 5.
        const std::size_t blank = line.substr(0, room + 1).rfind(' ');
        const std::size_t cut = blank == std::string_view::npos || blank == 0 ? room : blank;
        piece = line.substr(0, cut);
        rest = line.substr(cut);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
      }
      rows.push_back(Positioned(piece, width, centre));
      line = rest;
    } while (!line.empty() && static_cast<int>(rows.size()) < maxRows);
    i = end + 1;
  }
  return rows;
}

}  // namespace vermol
