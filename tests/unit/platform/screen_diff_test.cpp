#include "platform/terminal/screen_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vermol {
namespace {

struct WrittenRun {
  int x, y;
  std::string text;
  std::uint8_t attr;
  friend bool operator==(const WrittenRun&, const WrittenRun&) = default;
};

class RecordingWriter : public CellWriter {
 public:
  void WriteRun(int x, int y, std::string_view cp850, std::uint8_t attr) override {
    runs.push_back({x, y, std::string(cp850), attr});
  }
  std::vector<WrittenRun> runs;
};

const Rect kAll(0, 0, 100, 100);

TEST(ScreenDiff, FirstFlushWritesEveryCellInRunsOfOneAttribute) {
  ScreenBuffer screen(4, 2);
  screen.Write(0, 0, "ab", 0x1F, kAll);
  ScreenDiff diff;
  RecordingWriter writer;
  EXPECT_EQ(diff.Apply(screen, writer), 8);
  EXPECT_EQ(writer.runs, (std::vector<WrittenRun>{{0, 0, "ab", 0x1F}, {2, 0, "  ", 0x07}, {0, 1, "    ", 0x07}}));
}

TEST(ScreenDiff, LaterFlushesWriteOnlyChangedCells) {
  ScreenBuffer screen(10, 3);
  ScreenDiff diff;
  RecordingWriter first;
  diff.Apply(screen, first);

  screen.Write(2, 1, "xy", 0x07, kAll);
  screen.Write(7, 1, "z", 0x20, kAll);
  screen.Set(0, 2, Cell{' ', 0x1F});  // same character, new colour
  RecordingWriter second;
  EXPECT_EQ(diff.Apply(screen, second), 4);
  EXPECT_EQ(second.runs, (std::vector<WrittenRun>{{2, 1, "xy", 0x07}, {7, 1, "z", 0x20}, {0, 2, " ", 0x1F}}));

  RecordingWriter third;
  EXPECT_EQ(diff.Apply(screen, third), 0);
  EXPECT_TRUE(third.runs.empty());
}

TEST(ScreenDiff, InvalidateOrANewSizeRewritesEverything) {
  ScreenBuffer screen(3, 1);
  ScreenDiff diff;
  RecordingWriter writer;
  diff.Apply(screen, writer);
  diff.Invalidate();
  EXPECT_EQ(diff.Apply(screen, writer), 3);
  EXPECT_EQ(diff.Apply(ScreenBuffer(2, 2), writer), 4);
}

TEST(ScreenBuffer, WritesStopAtTheClipAndTheEdges) {
  ScreenBuffer screen(6, 2);
  screen.Write(-1, 0, "abcdefgh", 0x1F, Rect(0, 0, 4, 2));
  EXPECT_EQ(screen.RowText(0), "bcde  ");
  screen.Write(0, 5, "zz", 0x1F, kAll);  // off the screen: ignored
  screen.Fill(Rect(4, 0, 9, 9), '\xB3', 0x20, kAll);
  EXPECT_EQ(screen.RowText(1), "    \xB3\xB3");
  EXPECT_EQ(screen.RowUtf8(1), "    \u2502\u2502");
  EXPECT_EQ(screen.At(99, 99), Cell{});
}

}  // namespace
}  // namespace vermol
