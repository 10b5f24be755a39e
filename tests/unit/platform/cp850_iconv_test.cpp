#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>

#include "platform/terminal/cp850.h"

namespace vermol {
namespace {

// The system's own CP850 table is the reference for the upper half.
TEST(Cp850Table, UpperHalfMatchesTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-32LE", "CP850");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no CP850";
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = 4;
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
    const char32_t expected = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
    EXPECT_EQ(Cp850ToUnicode(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
    EXPECT_EQ(UnicodeToCp850(expected), static_cast<std::uint8_t>(b)) << "byte " << b;
  }
  iconv_close(cd);
}

}  // namespace
}  // namespace vermol
