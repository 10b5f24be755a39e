#include "platform/terminal/text_layout.h"

#include <gtest/gtest.h>

namespace vermol {
namespace {

struct LayoutCase {
  const char* name;
  std::string text;
  int width;
  int rows;
  std::vector<std::string> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class StaticTextLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StaticTextLayout, BreaksCentresAndWraps) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(LayoutStaticText(c.text, c.width, c.rows), c.expected) << c.name;
}

const LayoutCase kLayouts[] = {
    {"plain", "abc", 6, 3, {"abc   "}},
    {"line break", "ab\rcd", 4, 3, {"ab  ", "cd  "}},
    {"empty line kept", "ab\r\rcd", 4, 3, {"ab  ", "    ", "cd  "}},
    {"centred", "\x03" "ab", 6, 1, {"  ab  "}},
    {"centred odd room", "\x03" "abc", 6, 1, {" abc  "}},
    {"centre only its line", "\x03" "ab\rcd", 6, 2, {"  ab  ", "cd    "}},
    {"wrap at blank", "one two three", 8, 3, {"one two ", "three   "}},
    {"exact fit then blank", "abcd efg", 4, 3, {"abcd", "efg "}},
    {"long word cut", "abcdefghij", 4, 3, {"abcd", "efgh", "ij  "}},
    {"wrapped centred line", "\x03one two three", 9, 2, {" one two ", "  three  "}},
    {"only as many rows as asked", "a\rb\rc\rd", 2, 2, {"a ", "b "}},
    {"trailing break adds nothing", "ab\r", 3, 3, {"ab "}},
    {"no room", "abc", 0, 3, {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, StaticTextLayout, ::testing::ValuesIn(kLayouts));

}  // namespace
}  // namespace vermol
