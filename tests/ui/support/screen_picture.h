#pragma once
// Screens in tests as the user sees them: rows of the headless screen, in UTF-8, against a
// picture written as a raw string, one picture line per row from a first row on:
//
//   EXPECT_TRUE(ShowsPicture(h.terminal, 1, R"(
//   EL NOMBRE DEL PROGRAMA.
//   )"));
//
// The line break right after R"( and the one before )" belong to no row; a picture holding )"
// is written R"picture( ... )picture". Trailing blanks are insignificant, in the picture and on
// the screen alike, so no picture line ends in blanks an editor might strip; a blank row is an
// empty picture line. Colours are not pictured: tests look at them through the terminal's
// attributes. On a difference the message lists the rows that differ, then the whole band as it
// is, ready to paste.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/headless_terminal.h"

namespace vermol::testing {

inline std::string WithoutTrailingBlanks(std::string_view row) {
  const std::size_t end = row.find_last_not_of(' ');
  return std::string(row.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The rows of a picture, without trailing blanks.
inline std::vector<std::string> PictureRows(std::string_view picture) {
  if (picture.starts_with('\n')) picture.remove_prefix(1);
  if (picture.ends_with('\n')) picture.remove_suffix(1);
  std::vector<std::string> rows;
  for (;;) {
    const std::size_t end = picture.find('\n');
    rows.push_back(WithoutTrailingBlanks(picture.substr(0, end)));
    if (end == std::string_view::npos) return rows;
    picture.remove_prefix(end + 1);
  }
}

// Screen rows first to first + count - 1 in UTF-8, without trailing blanks.
inline std::vector<std::string> ScreenRows(const HeadlessTerminal& terminal, int first, int count) {
  std::vector<std::string> rows;
  for (int y = first; y < first + count; ++y) rows.push_back(WithoutTrailingBlanks(terminal.LineUtf8(y)));
  return rows;
}

// Whether the rows from `firstRow` on show the picture, one row per picture line.
inline ::testing::AssertionResult ShowsPicture(const HeadlessTerminal& terminal, int firstRow,
                                               std::string_view picture) {
  const std::vector<std::string> expected = PictureRows(picture);
  const int count = static_cast<int>(expected.size());
  if (firstRow < 0 || firstRow + count > terminal.Size().y) {
    return ::testing::AssertionFailure() << "rows " << firstRow << " to " << firstRow + count - 1
                                         << " are not all on the screen of " << terminal.Size().y << " rows";
  }
  const std::vector<std::string> actual = ScreenRows(terminal, firstRow, count);
  if (actual == expected) return ::testing::AssertionSuccess();
  std::ostringstream message;
  message << "the screen differs from the picture of rows " << firstRow << " to " << firstRow + count - 1 << ":\n";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    const int row = firstRow + static_cast<int>(i);
    message << "  row " << (row < 10 ? " " : "") << row << " expected |" << expected[i] << "|\n"
            << "         shown    |" << actual[i] << "|\n";
  }
  // A row holding )" would end a plain raw string: the band then takes a delimiter.
  bool plain = true;
  for (const std::string& row : actual) plain = plain && row.find(")\"") == std::string::npos;
  const std::string delimiter = plain ? "" : "picture";
  message << "the rows as shown:\nR\"" << delimiter << "(\n";
  for (const std::string& row : actual) message << row << "\n";
  message << ")" << delimiter << "\"";
  return ::testing::AssertionFailure() << message.str();
}

}  // namespace vermol::testing
