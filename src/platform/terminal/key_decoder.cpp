#include "platform/terminal/key_decoder.h"

#include <charconv>
#include <vector>

#include "platform/terminal/cp850.h"
#include "platform/terminal/pc_keyboard.h"

namespace vermol {

namespace {
constexpr char kEscByte = 0x1B;
// A sequence longer than this is noise; it is dropped.
constexpr std::size_t kMaxSequence = 16;

bool IsUtf8Lead(std::uint8_t b) { return b >= 0xC2 && b <= 0xF4; }
std::size_t Utf8Length(std::uint8_t lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

// The numbers of a CSI parameter string "n;m" (missing ones are 1).
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    int value = 1;
    std::from_chars(text.data() + start, text.data() + end, value);
    values.push_back(value);
    start = end + 1;
  }
  return values;
}

// ESC [ n ~ with an optional modifier (2 Shift, 5 Ctrl).
std::uint16_t TildeKey(int n, int modifier) {
  switch (n) {
    case 1:
    case 7: return key::kHome;
    case 4:
    case 8: return key::kEnd;
    case 5: return key::kPgUp;
    case 6: return key::kPgDn;
    case 2: return modifier == 2 ? key::kShiftIns : modifier == 5 ? key::kCtrlIns : key::kIns;
    case 3: return modifier == 2 ? key::kShiftDel : modifier == 5 ? key::kCtrlDel : key::kDel;
    default: break;
  }
  if (modifier != 1) return 0;  // shifted function keys have no use here
  switch (n) {
    case 11: return key::kF1;
    case 12: return key::kF2;
    case 13: return key::kF3;
    case 14: return key::kF4;
    case 15: return key::kF5;
    case 17: return key::kF6;
    case 18: return key::kF7;
    case 19: return key::kF8;
    case 20: return key::kF9;
    case 21: return key::kF10;
    default: return 0;
  }
}

// The final letter of ESC [ ... or ESC O ... sequences.
std::uint16_t LetterKey(char final, int modifier) {
  switch (final) {
    case 'A': return key::kUp;
    case 'B': return key::kDown;
    case 'C': return key::kRight;
    case 'D': return key::kLeft;
    case 'H': return key::kHome;
    case 'F': return key::kEnd;
    case 'Z': return key::kShiftTab;
    case 'M': return key::kEnter;  // keypad Enter in application mode
    default: break;
  }
  if (modifier != 1) return 0;
  switch (final) {
    case 'P': return key::kF1;
    case 'Q': return key::kF2;
    case 'R': return key::kF3;
    case 'S': return key::kF4;
    default: return 0;
  }
}

// A complete escape sequence (after ESC): its key, or 0 when it means nothing here.
std::uint16_t SequenceKey(std::string_view seq) {
  if (seq.size() == 3 && seq.substr(0, 2) == "[[" && seq[2] >= 'A' && seq[2] <= 'E') {
    // The Linux console's F1-F5.
    static constexpr std::uint16_t kConsoleF[] = {key::kF1, key::kF2, key::kF3, key::kF4, key::kF5};
    return kConsoleF[seq[2] - 'A'];
  }
  const char final = seq.back();
  const std::vector<int> params = Parameters(seq.substr(1, seq.size() - 2));
  const int modifier = params.size() > 1 ? params[1] : 1;
  if (seq[0] == 'O') return LetterKey(final, modifier);
  if (final == '~') return TildeKey(params[0], modifier);
  return LetterKey(final, modifier);
}
}  // namespace

void KeyDecoder::PushKey(std::uint16_t code) { inputs_.push_back({InputKind::kKey, code}); }

void KeyDecoder::PushMouse(int button, bool press, int column, int row, std::int64_t nowMs) {
  // Only what the screens use: presses of the left button, and the wheel. Motion (32), the other
  // buttons and releases mean nothing here.
  if (!press || (button & 32) || column < 1 || row < 1) return;
  TerminalInput input{InputKind::kMouse};
  input.where = {column - 1, row - 1};
  const int plain = button & ~(4 | 8 | 16);  // Shift, Alt, Ctrl held make no difference
  if (plain == 64 || plain == 65) {
    input.mouse = plain == 64 ? MouseAction::kWheelUp : MouseAction::kWheelDown;
  } else if (plain == 0) {
    const bool second = lastClickMs_ && nowMs - *lastClickMs_ <= kDoubleClickMs && lastClick_ == input.where;
    input.mouse = second ? MouseAction::kDoubleClick : MouseAction::kClick;
    // A third click starts the next pair.
    lastClickMs_ = second ? std::nullopt : std::optional<std::int64_t>(nowMs);
    lastClick_ = input.where;
  } else {
    return;
  }
  inputs_.push_back(input);
}

bool KeyDecoder::FeedMouse(std::uint8_t byte, std::int64_t nowMs) {
  if (pending_.size() < 3 || pending_[1] != '[') return false;
  if (pending_[2] == 'M') {
    // X10: three bytes follow, each 32 more than its value; button 3 is a release.
    pending_ += static_cast<char>(byte);
    if (pending_.size() == 6) {
      const int b = static_cast<std::uint8_t>(pending_[3]) - 32;
      PushMouse(b, (b & 3) != 3 || (b & 64), static_cast<std::uint8_t>(pending_[4]) - 32,
                static_cast<std::uint8_t>(pending_[5]) - 32, nowMs);
      pending_.clear();
    }
    return true;
  }
  if (pending_[2] != '<') return false;
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    pending_ += static_cast<char>(byte);
    if (pending_.size() > 3 * kMaxSequence) pending_.clear();
    return true;
  }
  if (byte == 'M' || byte == 'm') {
    const std::vector<int> values = Parameters(std::string_view(pending_).substr(3));
    if (values.size() == 3) PushMouse(values[0], byte == 'M', values[1], values[2], nowMs);
  }
  pending_.clear();  // a report ends with its letter; anything else was not one
  return true;
}

// The terminal description's key strings: a complete one is its key, a beginning of one waits.
bool KeyDecoder::MatchSequence(std::uint8_t byte) {
  if (sequences_.empty()) return false;
  pending_ += static_cast<char>(byte);
  bool prefix = false;
  for (const KeySequence& sequence : sequences_) {
    if (sequence.bytes == pending_) {
      PushKey(sequence.keyCode);
      pending_.clear();
      return true;
    }
    prefix = prefix || sequence.bytes.starts_with(pending_);
  }
  if (prefix) return true;
  pending_.pop_back();
  return false;
}

void KeyDecoder::Feed(std::uint8_t byte, std::int64_t nowMs) {
  if (!pending_.empty() && pending_[0] == kEscByte) {
    if (FeedMouse(byte, nowMs) || MatchSequence(byte)) return;
  }
  if (pending_.empty()) {
    if (byte == kEscByte || IsUtf8Lead(byte)) {
      pending_.assign(1, static_cast<char>(byte));
      pendingSince_ = nowMs;
    } else if (byte < 0x80) {
      if (const std::uint16_t code = KeyCodeOfChar(byte)) PushKey(code);
    }
    return;
  }
  if (pending_[0] != kEscByte) {
    // UTF-8: continuation bytes complete the character; anything else drops it.
    if ((byte & 0xC0) != 0x80) {
      pending_.clear();
      Feed(byte, nowMs);
      return;
    }
    pending_ += static_cast<char>(byte);
    if (pending_.size() == Utf8Length(static_cast<std::uint8_t>(pending_[0]))) {
      const std::optional<std::string> cp850 = Utf8ToCp850(pending_);
      if (cp850 && cp850->size() == 1 && static_cast<std::uint8_t>((*cp850)[0]) >= 0x80) {
        PushKey(static_cast<std::uint8_t>((*cp850)[0]));
      }
      pending_.clear();
    }
    return;
  }
  if (pending_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      pending_ += static_cast<char>(byte);
      return;
    }
    pending_.clear();
    if (byte == kEscByte) {
      // Esc pressed twice: the first one stands alone.
      PushKey(key::kEsc);
      Feed(byte, nowMs);
      return;
    }
    if (const std::uint16_t alt = AltKeyOf(byte)) PushKey(alt);
    return;
  }
  pending_ += static_cast<char>(byte);
  if (pending_ == "\x1b[M") return;  // an X10 mouse report: its three bytes follow
  const bool linuxConsoleF = pending_ == "\x1b[[";
  const bool final = !linuxConsoleF && (pending_[1] == 'O' || (byte >= 0x40 && byte <= 0x7E));
  if (final) {
    if (const std::uint16_t code = SequenceKey(std::string_view(pending_).substr(1))) PushKey(code);
    pending_.clear();
  } else if ((byte < 0x20 || byte > 0x3F) && !linuxConsoleF) {
    pending_.clear();  // not a sequence after all
    if (byte == kEscByte) Feed(byte, nowMs);
  } else if (pending_.size() > kMaxSequence) {
    pending_.clear();
  }
}

void KeyDecoder::Tick(std::int64_t nowMs) {
  if (pending_.empty() || nowMs - pendingSince_ < escDelayMs_) return;
  if (pending_ == "\x1b") {
    PushKey(key::kEsc);
  } else if (pending_ == "\x1bO" || pending_ == "\x1b[") {
    // Alt-O / Alt-[ typed by hand: the introducer was the key.
    if (const std::uint16_t alt = AltKeyOf(static_cast<std::uint8_t>(pending_[1]))) PushKey(alt);
  }
  pending_.clear();
}

std::optional<std::int64_t> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return pendingSince_ + escDelayMs_;
}

std::optional<TerminalInput> KeyDecoder::NextInput() {
  if (inputs_.empty()) return std::nullopt;
  const TerminalInput input = inputs_.front();
  inputs_.pop_front();
  return input;
}

std::optional<std::uint16_t> KeyDecoder::Next() {
  while (const auto input = NextInput())
    if (input->kind == InputKind::kKey) return input->keyCode;
  return std::nullopt;
}

}  // namespace vermol
