#include "exchange/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace vermol::tool {

namespace {

constexpr std::size_t kQuotedLimit = 40;
constexpr std::size_t kPathLimit = 400;

std::string Escape(const char* format, unsigned value) {
  char text[12];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The length of the well-formed UTF-8 sequence at `at` and its code point, or 0.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if ((length > 1 && code < least) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsHidden(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

// Escapes `text` into `out`, at most `limit` characters; false when it had to stop early.
bool AppendSafe(std::string& out, std::string_view text, std::size_t limit, bool quoting) {
  std::size_t shown = 0;
  for (std::size_t at = 0; at < text.size(); ++shown) {
    if (shown == limit) return false;
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(text, at, code);
    if (length == 0) {
      out += Escape("\\x%02x", static_cast<std::uint8_t>(text[at++]));
    } else if (IsHidden(code)) {
      out += code < 0x80 ? Escape("\\x%02x", static_cast<unsigned>(code)) : Escape("\\u%04x", static_cast<unsigned>(code));
      at += length;
    } else {
      if (quoting && (code == '"' || code == '\\')) out += '\\';
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return true;
}

std::string QuotedWithin(std::string_view text, std::size_t limit) {
  std::string out = "\"";
  if (AppendSafe(out, text, limit, true)) return out + "\"";
  return out + "\xE2\x80\xA6\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string Quoted(std::string_view text) { return QuotedWithin(text, kQuotedLimit); }
std::string QuotedPath(std::string_view path) { return QuotedWithin(path, kPathLimit); }

std::string TerminalSafe(std::string_view text, std::size_t limit) {
  std::string out;
  if (!AppendSafe(out, text, limit, false)) out += "\xE2\x80\xA6 (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace vermol::tool
