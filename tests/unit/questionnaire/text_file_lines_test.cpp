// The text files are read in pieces and only as far as the loader can use them: the lines come out
// the same wherever the pieces are cut, and a huge file or one that is not a file costs nothing.
#include "questionnaire/text_file_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/fault_file_system.h"
#include "platform/system/posix_file_system.h"
#include "temp_directory.h"

namespace vermol {
namespace {

std::vector<std::string> SplitInPieces(std::string_view text, std::size_t piece, std::size_t maxLines,
                                       std::size_t width) {
  TextLineSplitter splitter(maxLines, width);
  for (std::size_t at = 0; at < text.size(); at += piece) {
    const auto bytes = reinterpret_cast<const std::uint8_t*>(text.data()) + at;
    if (!splitter.Feed({bytes, std::min(piece, text.size() - at)})) break;
  }
  return splitter.Finish();
}

TEST(TextLineSplitter, TheLinesDoNotDependOnWhereThePiecesAreCut) {
  using Lines = std::vector<std::string>;
  // At most 4 lines, of at most 5 characters unless told. The long lines hold other control
  // characters (a tab, a form feed) and code page 850 letters: only CR, LF and Ctrl-Z end anything,
  // wherever they fall in a machine word.
  const struct {
    const char* what;
    std::string text;
    Lines lines;
    std::size_t width = 5;
  } cases[] = {
      {"empty", "", {}},
      {"CR LF, LF and a lone CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a final line end adds no line", "a\r\n", {"a"}},
      {"empty lines", "\n\r\n\r", {"", "", ""}},
      {"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
      {"cut to the width", "abcdefgh\nxy", {"abcde", "xy"}},
      {"Ctrl-Z ends the file", "a\nb\x1a" "c\nd", {"a", "b"}},
      {"no more lines than asked", "1\n2\n3\n4\n5\n6", {"1", "2", "3", "4"}},
      {"tab and form feed inside a long line", "Cabeza\tdolor\x0C punzante, lado derecho\r\nNuca",
       {"Cabeza\tdolor\x0C punzante, lado d", "Nuca"}, 30},
      {"letters above 127 on both sides of a line end",
       "\x82\x82\x82\x82\x82\x82\x82\x82\x82\n\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0",
       {"\x82\x82\x82\x82\x82\x82\x82\x82\x82", "\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0"}, 30},
      {"a lone CR at the eighth byte", "1234567\r89012345678901234567", {"1234567", "89012345678901234567"}, 30},
      {"Ctrl-Z inside a word", "abcdefghijk\x1Amnopqrstuvw", {"abcdefghijk"}, 30},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {1, 2, 3, 7, 9, 1000}) {
      EXPECT_EQ(SplitInPieces(c.text, piece, 4, c.width), c.lines) << c.what << ", pieces of " << piece;
    }
  }
}

TEST(ReadTextLines, AHugeFileIsReadOnlyAsFarAsItsLinesCount) {
  test::TempDirectory dir;
  std::string text;
  while (text.size() < (20u << 20)) text += "a line that goes on and on past its width of thirty\r\n";
  dir.Put("big", {text.begin(), text.end()});
  PosixFileSystem posix(dir.Path());
  FaultFileSystem files(posix);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(files, "big", 1300, 30, lines));
  EXPECT_EQ(lines.size(), 1300u);
  EXPECT_EQ(lines.back(), "a line that goes on and on pas");
  const auto reads = std::count_if(files.Trace().begin(), files.Trace().end(),
                                   [](const std::string& call) { return call.rfind("ReadSome", 0) == 0; });
  EXPECT_LE(reads, 8) << "about 70 KB of the 20 MB are needed";
}

TEST(ReadTextLines, WhatIsNotARegularFileCannotBeOpened) {
  test::TempDirectory dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_directory(dir / "folder");
  PosixFileSystem files(dir.Path());
  for (const char* name : {"fifo", "zero", "folder"}) {
    std::vector<std::string> lines;
    EXPECT_FALSE(ReadTextLines(files, name, 630, 76, lines)) << name;
  }
}

}  // namespace
}  // namespace vermol
