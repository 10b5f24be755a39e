#pragma once
// The cells of the text screen: a cp850 byte and a colour attribute (background in the high
// nibble, foreground in the low one) per cell. Views paint into it; the terminal driver shows it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/geometry.h"

namespace vermol {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
 public:
  ScreenBuffer(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Point Size() const { return {width_, height_}; }

  // Out-of-range positions read as a blank in attribute 07h and ignore writes.
  Cell At(int x, int y) const;
  void Set(int x, int y, Cell cell);
  // Writes text from (x, y) on one row, stopping at the clip rectangle (absolute coordinates).
  void Write(int x, int y, std::string_view cp850, std::uint8_t attr, const Rect& clip);
  // Fills the part of r inside clip with one character.
  void Fill(const Rect& r, std::uint8_t ch, std::uint8_t attr, const Rect& clip);
  void Clear(std::uint8_t attr = 0x07);

  // The cp850 bytes of row y (Width() bytes), its UTF-8 form and the attribute of each cell.
  std::string RowText(int y) const;
  std::string RowUtf8(int y) const;
  std::vector<std::uint8_t> RowAttributes(int y) const;

  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

 private:
  int width_;
  int height_;
  std::vector<Cell> cells_;
};

}  // namespace vermol
