/*
 * Checks how text from outside is made fit for a terminal: control characters, bytes that are not
 * valid UTF-8 and direction overrides become visible escapes, while ordinary accented letters pass
 * unchanged. The table drives one parameterised test of Quoted, which also escapes quotes and
 * backslashes and cuts after 40 characters. The two tests after it cover the variants with other
 * limits: QuotedPath for file names, and TerminalSafe for whole messages, which adds no quotes. A
 * cut text ends with its full length in bytes.
 */
#include "exchange/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vermol::tool {
namespace {

struct ShownCase {
  const char* what;
  std::string text;
  std::string quoted;
};

// googletest finds this through the argument's namespace, so it must stay beside ShownCase;
// failures then show the case's name instead of the object's bytes.
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.what; }

class QuotedText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(QuotedText, ReachesTheTerminalAsEscapes) {
  const std::string shown = Quoted(GetParam().text);
  EXPECT_EQ(shown, GetParam().quoted);
  // The cast matters where char is signed: the bytes of "É" would be negative there and count as
  // below 0x20.
  for (const char c : shown) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << int(c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedText,
    ::testing::Values(
        ShownCase{"plain", "PÉREZ", "\"PÉREZ\""},
        ShownCase{"title and clear sequences", "A\033]0;X\007\033[2J", "\"A\\x1b]0;X\\x07\\x1b[2J\""},
        ShownCase{"NUL, tab, line end, DEL", std::string("a\0b\tc\nd\x7f", 8), "\"a\\x00b\\x09c\\x0ad\\x7f\""},
        ShownCase{"C1 control as UTF-8", "x\xC2\x9B" "31m", "\"x\\u009b31m\""},
        ShownCase{"C1 byte that is no UTF-8", "x\x9B" "31m", "\"x\\x9b31m\""},
        ShownCase{"right-to-left override", "ab\xE2\x80\xAE" "cd", "\"ab\\u202ecd\""},
        ShownCase{"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80", "\"\\xc0\\xaf\\xed\\xa0\\x80\""},
        ShownCase{"cut UTF-8 sequence at the end", "ab\xE2\x80", "\"ab\\xe2\\x80\""},
        ShownCase{"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        ShownCase{"forty characters stay whole", std::string(20, 'A') + std::string(20, 'E'),
                  "\"" + std::string(20, 'A') + std::string(20, 'E') + "\""},
        ShownCase{"forty accented letters stay whole", [] {
                    std::string s;
                    // "é" takes two bytes in UTF-8, so this text has 80 bytes but 40 characters:
                    // the limit counts characters.
                    for (int i = 0; i < 40; ++i) s += "é";
                    return s;
                  }(),
                  [] {
                    std::string s = "\"";
                    for (int i = 0; i < 40; ++i) s += "é";
                    return s + "\"";
                  }()},
        ShownCase{"forty-one are cut", std::string(41, 'B'), "\"" + std::string(40, 'B') + "…\" (41 bytes)"},
        ShownCase{"a name of 10 MB", std::string(10 << 20, 'N'), "\"" + std::string(40, 'N') + "…\" (10485760 bytes)"}));

TEST(QuotedPath, ShowsLongerNamesOfFilesThanOfValues) {
  // 1 + 398 + 1 makes 400 characters, the longest path shown whole; one more gives 401 and is cut.
  const std::string path = "/" + std::string(398, 'p') + "/";
  EXPECT_EQ(QuotedPath(path), "\"" + path + "\"");
  EXPECT_EQ(QuotedPath(path + "x"), "\"" + path + "…\" (401 bytes)");
  EXPECT_EQ(QuotedPath("/tmp/\033[2J"), "\"/tmp/\\x1b[2J\"");
}

TEST(TerminalSafe, EscapesAWholeMessageButKeepsItsQuotesAndCutsItsLength) {
  EXPECT_EQ(TerminalSafe("say \"x\" \\ now\n\033[2J"), "say \"x\" \\ now\\x0a\\x1b[2J");
  EXPECT_EQ(TerminalSafe(std::string(500, 'm'), 10), std::string(10, 'm') + "… (500 bytes)");
  // The default limit counts characters of the source, not of the result: 1000 escape characters
  // are kept and each becomes the four characters \x1b, so 4000 bytes precede the ending.
  EXPECT_EQ(TerminalSafe(std::string(128 << 10, '\033')).size(), 1000 * 4 + std::string("… (131072 bytes)").size());
}

}  // namespace
}  // namespace vermol::tool
