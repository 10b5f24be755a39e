#pragma once
// Code page 850 at compile time: the glyph table the conversions share, and the _cp850 literal,
// which lets a text the program shows be written readable (UTF-8) in the source while the program
// holds its cp850 bytes, converted by the compiler.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vermol {

// Unicode code point shown for each cp850 byte. Control bytes map to the glyphs the PC screen
// shows for them, so that no byte of a data file can ever act as a control on a terminal.
inline constexpr std::array<char32_t, 256> kCp850Glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

namespace cp850_detail {

// Decodes one UTF-8 sequence at text[i]; returns U+FFFD for malformed input and advances i.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

// The cp850 byte of a code point; printable ASCII maps to itself, control code points have none.
constexpr std::optional<std::uint8_t> UnicodeToCp850(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
  for (int b = 0x80; b < 0x100; ++b) {
    if (kCp850Glyphs[static_cast<std::size_t>(b)] == cp) return static_cast<std::uint8_t>(b);
  }
  for (int b = 1; b < 0x20; ++b) {
    if (kCp850Glyphs[static_cast<std::size_t>(b)] == cp) return static_cast<std::uint8_t>(b);
  }
  if (cp == 0x2302) return 0x7F;
  return std::nullopt;
}

// A string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  std::array<char, N> text{};
  consteval Utf8Literal(const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
};

template <std::size_t N>
struct Cp850Bytes {
  std::array<char, N> bytes{};
  std::size_t size = 0;
};

// Called only where a literal's character has no cp850 form: not a constant expression, so the
// compiler stops there.
inline void CharacterWithoutCp850Form() {}

// ASCII, control codes included, stays as it is; every other character becomes its cp850 byte.
template <std::size_t N>
consteval Cp850Bytes<N> ToCp850(const std::array<char, N>& utf8) {
  Cp850Bytes<N> out;
  const std::string_view text(utf8.data(), N - 1);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = DecodeUtf8(text, i);
    if (cp < 0x80) {
      out.bytes[out.size++] = static_cast<char>(cp);
      continue;
    }
    const std::optional<std::uint8_t> byte = UnicodeToCp850(cp);
    if (!byte) CharacterWithoutCp850Form();
    out.bytes[out.size++] = static_cast<char>(*byte);
  }
  return out;
}

template <Utf8Literal literal>
inline constexpr Cp850Bytes<literal.text.size()> kConverted = ToCp850(literal.text);

}  // namespace cp850_detail

// "Análisis"_cp850: the cp850 bytes of a UTF-8 literal, as a view of constant storage.
template <cp850_detail::Utf8Literal literal>
consteval std::string_view operator""_cp850() {
  return {cp850_detail::kConverted<literal>.bytes.data(), cp850_detail::kConverted<literal>.size};
}

}  // namespace vermol
