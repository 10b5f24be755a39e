/*
 * Parses the text in one forward pass by recursive descent, with at_ as the shared position.
 * Records walks the array and hands each object to Object, which sends the known members to String
 * or Integers and the others to SkipValue. Peek, Take and Expect pass over blanks first, whereas
 * String takes its content byte by byte. A failure travels up as false, and its message waits in
 * the reader until ReadJsonRecords fetches it.
 */
#include "records/json_reader.h"

#include <cstdlib>

namespace vermol::tool {

namespace {

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  std::optional<std::vector<JsonRecord>> Records() {
    std::vector<JsonRecord> records;
    if (!Expect('[')) return std::nullopt;
    // The empty array is handled apart because the loop demands an object after "[" and after each
    // comma; thus "[{},]" fails with "'{' expected".
    if (Peek() == ']') return ++at_, Finish(records);
    do {
      JsonRecord record;
      if (!Object(record)) return std::nullopt;
      records.push_back(std::move(record));
    } while (Take(','));
    if (!Expect(']')) return std::nullopt;
    return Finish(records);
  }

  const std::string& Error() const { return error_; }

 private:
  std::optional<std::vector<JsonRecord>> Finish(std::vector<JsonRecord>& records) {
    if (Peek() != 0) return Fail("text after the array"), std::nullopt;
    // `records` is a reference, so without the move the whole vector would be copied.
    return std::move(records);
  }

  // Members may come in any order, and a missing one leaves its field empty without an error.
  bool Object(JsonRecord& record) {
    if (!Expect('{')) return false;
    if (Take('}')) return true;
    do {
      std::string key;
      if (!String(key) || !Expect(':')) return false;
      bool ok = true;
      if (key == "name") ok = String(record.name);
      else if (key == "date") ok = String(record.date);
      else if (key == "grades") ok = Integers(record.grades);
      else ok = SkipValue(0);
      if (!ok) return false;
    } while (Take(','));
    return Expect('}');
  }

  bool Integers(std::vector<long long>& values) {
    if (!Expect('[')) return false;
    if (Take(']')) return true;
    do {
      // Called only to pass over blanks, which Span does not do.
      Peek();
      const char* begin = text_.data() + at_;
      char* end = nullptr;
      // Copied because strtoll needs a terminating zero, which a string_view does not promise.
      const std::string number(begin, Span(begin));
      const long long value = std::strtoll(number.c_str(), &end, 10);
      // Span accepts a minus anywhere, so the end pointer decides: "1-2" stops at the second minus
      // and is refused. Of "3.5" only "3" is taken, and the dot then fails the Expect below.
      if (number.empty() || *end != '\0') return Fail("an integer expected");
      at_ += number.size();
      values.push_back(value);
    } while (Take(','));
    return Expect(']');
  }

  // The length of the number-like run at `begin`.
  std::size_t Span(const char* begin) const {
    std::size_t n = 0;
    while (at_ + n < text_.size() && (begin[n] == '-' || (begin[n] >= '0' && begin[n] <= '9'))) ++n;
    return n;
  }

  bool String(std::string& out) {
    if (!Expect('"')) return false;
    out.clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': if (!Unicode(out)) return false; break;
        default: return Fail("an unknown escape");
      }
    }
    return Fail("an unclosed string");
  }

  bool Hex4(char32_t& value) {
    if (at_ + 4 > text_.size()) return Fail("a short \\u escape");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return Fail("a bad \\u escape");
      value = value * 16 + static_cast<char32_t>(digit);
    }
    return true;
  }

  bool Unicode(std::string& out) {
    char32_t code = 0;
    if (!Hex4(code)) return false;
    // Characters above 0xFFFF come as two escapes: D83D and DE00 give 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (code >= 0xD800 && code <= 0xDBFF) {
      char32_t low = 0;
      if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return Fail("a lone surrogate");
    }
    // Written as UTF-8 in one to four bytes: 0xE9 falls in the second case and becomes C3 A9.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  bool SkipValue(int depth) {
    // Each level is a recursive call, so the limit turns extreme nesting into an error before the
    // stack runs out.
    if (depth > 64) return Fail("values nested too deeply");
    const char c = Peek();
    std::string ignored;
    if (c == '"') return String(ignored);
    if (c == '[' || c == '{') {
      const char close = c == '[' ? ']' : '}';
      ++at_;
      if (Take(close)) return true;
      do {
        if (close == '}' && (!String(ignored) || !Expect(':'))) return false;
        if (!SkipValue(depth + 1)) return false;
      } while (Take(','));
      return Expect(close);
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && std::string_view("+-.0123456789eEtruefalsn").find(text_[at_]) != std::string_view::npos) ++at_;
    // If at_ has not moved there was no value at all, as in {"x":}.
    return at_ > start || Fail("a value expected");
  }

  // Moves at_ past blanks but not past the character returned; 0 stands for the end of the text.
  char Peek() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    return at_ < text_.size() ? text_[at_] : 0;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  bool Expect(char c) { return Take(c) || Fail(std::string("'") + c + "' expected"); }
  bool Fail(const std::string& what) {
    // Only the first message is kept, as it is nearest the cause: a bad digit found by Hex4 is not
    // replaced by the "lone surrogate" of its caller.
    if (error_.empty()) error_ = "JSON at byte " + std::to_string(at_) + ": " + what;
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

std::optional<std::vector<JsonRecord>> ReadJsonRecords(std::string_view text, std::string& error) {
  JsonReader reader(text);
  auto records = reader.Records();
  if (!records) error = reader.Error();
  return records;
}

}  // namespace vermol::tool
