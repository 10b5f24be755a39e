/*
 * Edits the name as an array plus a position, the position being the only record of where the name
 * ends. Callers keep the two together and pass both back for the next key.
 */
#include "dialogs/name_text.h"

#include "vocabulary/patient_name.h"

namespace vermol {

// Only the tail is touched, so blanks inside stay: "ANNA B. " followed by dots gives position 6. A
// text of blanks and dots alone gives 0.
int TrimName(NameText& text) {
  int position = static_cast<int>(text.size());
  while (position > 0 && (text[position - 1] == ' ' || text[position - 1] == '.')) {
    text[position - 1] = '.';
    --position;
  }
  return position;
}

NameKeyResult ApplyNameKey(NameText& text, int& position, std::uint16_t keyCode) {
  const auto character = static_cast<std::uint8_t>(keyCode & 0xFF);
  const auto scan = static_cast<std::uint8_t>(keyCode >> 8);
  constexpr int kLength = static_cast<int>(std::tuple_size_v<NameText>);
  // Clamping first keeps every index below inside the array, even for a position that came from
  // elsewhere.
  if (position < 0) position = 0;
  if (position > kLength) position = kLength;
  if (IsRecordNameCharacter(character)) {
    if (position >= kLength) return NameKeyResult::kIgnored;
    // A leading blank is refused, so a name can never consist of typed blanks alone.
    if (position == 0 && character == ' ') return NameKeyResult::kBeep;
    text[position] = static_cast<char>(character >= 'a' && character <= 'z' ? character - 32 : character);
    ++position;
    return NameKeyResult::kEdited;
  }
  // Backspace arrives as character 8, Left as character 0 with scan code 4Bh. The freed place
  // becomes a dot again, which keeps everything after the position dotted.
  if (character == 8 || (character == 0 && scan == 0x4B)) {
    if (position == 0) return NameKeyResult::kIgnored;
    --position;
    text[position] = '.';
    return NameKeyResult::kEdited;
  }
  return NameKeyResult::kBeep;
}

}  // namespace vermol
