/*
 * Keeps the screen as one flat vector of cells, row after row, and keeps reads and writes inside
 * it. Write and Fill cut their area to the clip and the screen, then store through Set; the row
 * readers go through At. Both check the position, so a row outside the screen reads as blanks.
 * Clear alone works on the vector directly.
 */
#include "platform/terminal/screen_buffer.h"

#include <algorithm>

#include "platform/terminal/cp850.h"

namespace vermol {

// Negative sizes become 0 first. The vector's size uses width_ and height_, which must therefore
// stay declared ahead of cells_.
ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Cell ScreenBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Cell{};
  return cells_[static_cast<std::size_t>(y) * width_ + x];
}

void ScreenBuffer::Set(int x, int y, Cell cell) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<std::size_t>(y) * width_ + x] = cell;
}

void ScreenBuffer::Write(int x, int y, std::string_view cp850, std::uint8_t attr, const Rect& clip) {
  Rect area = clip;
  area.Intersect(Rect(0, 0, width_, height_));
  if (y < area.a.y || y >= area.b.y) return;
  for (std::size_t i = 0; i < cp850.size(); ++i) {
    const int cx = x + static_cast<int>(i);
    if (cx >= area.b.x) break;
    // Characters left of the area are skipped but still use up their column: text at x = -2 with
    // the area starting at 0 shows from its third byte.
    if (cx >= area.a.x) Set(cx, y, Cell{static_cast<std::uint8_t>(cp850[i]), attr});
  }
}

void ScreenBuffer::Fill(const Rect& r, std::uint8_t ch, std::uint8_t attr, const Rect& clip) {
  Rect area = r;
  area.Intersect(clip).Intersect(Rect(0, 0, width_, height_));
  for (int y = area.a.y; y < area.b.y; ++y)
    for (int x = area.a.x; x < area.b.x; ++x) Set(x, y, Cell{ch, attr});
}

void ScreenBuffer::Clear(std::uint8_t attr) { std::fill(cells_.begin(), cells_.end(), Cell{' ', attr}); }

std::string ScreenBuffer::RowText(int y) const {
  std::string row;
  for (int x = 0; x < width_; ++x) row += static_cast<char>(At(x, y).ch);
  return row;
}

std::string ScreenBuffer::RowUtf8(int y) const { return Cp850ToUtf8(RowText(y)); }

std::vector<std::uint8_t> ScreenBuffer::RowAttributes(int y) const {
  std::vector<std::uint8_t> attrs;
  for (int x = 0; x < width_; ++x) attrs.push_back(At(x, y).attr);
  return attrs;
}

}  // namespace vermol
