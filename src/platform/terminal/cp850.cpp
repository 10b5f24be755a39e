#include "platform/terminal/cp850.h"

#include "platform/terminal/cp850_literal.h"

namespace vermol {

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

using cp850_detail::DecodeUtf8;

}  // namespace

char32_t Cp850ToUnicode(std::uint8_t byte) { return kCp850Glyphs[byte]; }

std::string Cp850ToUtf8(std::string_view cp850) {
  std::string out;
  out.reserve(cp850.size() * 2);
  for (char c : cp850) AppendUtf8(out, kCp850Glyphs[static_cast<unsigned char>(c)]);
  return out;
}

std::optional<std::uint8_t> UnicodeToCp850(char32_t cp) { return cp850_detail::UnicodeToCp850(cp); }

std::optional<std::string> Utf8ToCp850(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = UnicodeToCp850(DecodeUtf8(utf8, i));
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string Utf8ToCp850Or(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  const auto fallback = static_cast<std::uint8_t>(replacement);
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(UnicodeToCp850(DecodeUtf8(utf8, i)).value_or(fallback));
  return out;
}

}  // namespace vermol
