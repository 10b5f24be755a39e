#include "platform/terminal/cp850.h"

#include <array>
#include <cstring>

#include "platform/terminal/cp850_literal.h"

namespace vermol {

namespace {

// Each byte's UTF-8 form, made once at compile time: the conversion is then a copy per byte, not
// a branch per code point range.
struct Utf8Form {
  std::array<char, 3> bytes;
  std::uint8_t length;
};

constexpr std::array<Utf8Form, 256> MakeUtf8Forms() {
  std::array<Utf8Form, 256> forms{};
  for (std::size_t b = 0; b < forms.size(); ++b) {
    const char32_t cp = kCp850Glyphs[b];
    Utf8Form& form = forms[b];
    if (cp < 0x80) {
      form = {{static_cast<char>(cp), 0, 0}, 1};
    } else if (cp < 0x800) {
      form = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      form = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
               static_cast<char>(0x80 | (cp & 0x3F))},
              3};
    }
  }
  return forms;
}

constexpr std::array<Utf8Form, 256> kUtf8Forms = MakeUtf8Forms();

using cp850_detail::DecodeUtf8;

}  // namespace

char32_t Cp850ToUnicode(std::uint8_t byte) { return kCp850Glyphs[byte]; }

void AppendCp850AsUtf8(std::string& out, std::string_view cp850) {
  const std::size_t start = out.size();
  out.resize(start + 3 * cp850.size());  // the longest form; cut to what was written below
  char* at = out.data() + start;
  for (const char c : cp850) {
    const Utf8Form& form = kUtf8Forms[static_cast<unsigned char>(c)];
    // All three bytes copied whatever the length: one fixed-size copy, no branch.
    std::memcpy(at, form.bytes.data(), 3);
    at += form.length;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string Cp850ToUtf8(std::string_view cp850) {
  std::string out;
  AppendCp850AsUtf8(out, cp850);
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
