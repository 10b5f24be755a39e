/*
 * Holds the program's CP850 conversions to iconv's, byte by byte. The first test compares the
 * upper half in both directions, to Unicode and back. The second takes each glyph from
 * Cp850ToUnicode, so a wrong table entry there goes unnoticed, and compares only the UTF-8
 * encoding.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

#include "platform/terminal/cp850.h"

namespace vermol {
namespace {

// The system's own CP850 table is the reference for the upper half.
TEST(Cp850Table, UpperHalfMatchesTheSystemConverter) {
  // Naming the byte order keeps iconv from writing a byte-order mark, which would fill the
  // four-byte buffer before the character.
  iconv_t cd = iconv_open("UTF-32LE", "CP850");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no CP850";
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    unsigned char out[4] = {};
    // iconv advances both pointers and lowers both counts, so each pass sets them afresh.
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = 4;
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
    // Lowest byte first: 0x82 gives E9 00 00 00, hence U+00E9.
    const char32_t expected = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
    EXPECT_EQ(Cp850ToUnicode(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
    EXPECT_EQ(UnicodeToCp850(expected), static_cast<std::uint8_t>(b)) << "byte " << b;
  }
  iconv_close(cd);
}

// Every byte's glyph encoded by the system's converter: the conversion's own UTF-8 forms (one to
// three bytes) must agree, whole and appended to text already there.
TEST(Cp850Table, Utf8FormsMatchTheSystemEncoder) {
  iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no UTF-8";
  std::string all, expected;
  for (int b = 0; b <= 0xFF; ++b) {
    all += static_cast<char>(b);
    const char32_t glyph = Cp850ToUnicode(static_cast<std::uint8_t>(b));
    unsigned char in[4] = {static_cast<unsigned char>(glyph), static_cast<unsigned char>(glyph >> 8),
                           static_cast<unsigned char>(glyph >> 16), static_cast<unsigned char>(glyph >> 24)};
    char out[8] = {};
    char* inPtr = reinterpret_cast<char*>(in);
    char* outPtr = out;
    std::size_t inLeft = 4;
    std::size_t outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
    // outLeft counts the unused bytes: a two-byte form leaves 6 of 8, so 2 are appended.
    expected.append(out, sizeof out - outLeft);
    EXPECT_EQ(Cp850ToUtf8(std::string(1, static_cast<char>(b))), std::string(out, sizeof out - outLeft)) << "byte " << b;
  }
  iconv_close(cd);
  EXPECT_EQ(Cp850ToUtf8(all), expected);
  // The prefix already holds a two-byte character, which converting again would alter.
  std::string appended = "Sulphur \xC3\xA9 ";
  AppendCp850AsUtf8(appended, all);
  AppendCp850AsUtf8(appended, "");
  EXPECT_EQ(appended, "Sulphur \xC3\xA9 " + expected);
}

}  // namespace
}  // namespace vermol
