#pragma once
// Keeps what the terminal shows and writes only the cells that changed, row by row in runs of
// cells with one attribute. The terminal driver supplies the CellWriter.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal/screen_buffer.h"

namespace vermol {

class CellWriter {
 public:
  virtual ~CellWriter() = default;
  // Cells from (x, y) to the right, all in one attribute (cp850 bytes).
  virtual void WriteRun(int x, int y, std::string_view cp850, std::uint8_t attr) = 0;
};

class ScreenDiff {
 public:
  // Writes every cell that differs from the last shown buffer (all of them the first time or
  // after Invalidate), then remembers this one. Returns the number of cells written.
  int Apply(const ScreenBuffer& screen, CellWriter& writer);
  // The terminal's content is unknown (resize, notice shown): the next Apply writes everything.
  void Invalidate() { shown_.reset(); }

 private:
  std::optional<ScreenBuffer> shown_;
};

}  // namespace vermol
