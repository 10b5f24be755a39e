/*
 * Compares each new screen with a copy of the previous one, sends the differing cells to the
 * writer as horizontal runs, and then keeps the new screen as the copy.
 */
#include "platform/terminal/screen_diff.h"

#include <string>

namespace vermol {

int ScreenDiff::Apply(const ScreenBuffer& screen, CellWriter& writer) {
  // Buffers of different sizes can't be compared cell by cell, so a new size also writes
  // everything.
  const bool all = !shown_ || shown_->Size() != screen.Size();
  int written = 0;
  for (int y = 0; y < screen.Height(); ++y) {
    std::string run;
    int runX = 0;
    std::uint8_t runAttr = 0;
    const auto flush = [&] {
      if (run.empty()) return;
      writer.WriteRun(runX, y, run, runAttr);
      written += static_cast<int>(run.size());
      run.clear();
    };
    for (int x = 0; x < screen.Width(); ++x) {
      const Cell cell = screen.At(x, y);
      if (!all && shown_->At(x, y) == cell) {
        // An unchanged cell ends the run, because WriteRun takes adjacent cells.
        flush();
        continue;
      }
      if (!run.empty() && cell.attr != runAttr) flush();
      if (run.empty()) {
        runX = x;
        runAttr = cell.attr;
      }
      run += static_cast<char>(cell.ch);
    }
    flush();
  }
  shown_ = screen;
  return written;
}

}  // namespace vermol
