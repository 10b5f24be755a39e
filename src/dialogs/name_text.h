#pragma once
// The editing rules of the 20-character name field, apart from any view: characters 1..position
// are the name, every place after them is '.'. Typing appends at the end, Backspace and Left erase
// from the end, letters are stored upper-cased.
#include <array>
#include <cstdint>

namespace vermol {

using NameText = std::array<char, 20>;

// The position after the last character that is neither blank nor '.'; the trailing blanks and
// dots become dots.
int TrimName(NameText& text);

enum class NameKeyResult {
  kEdited,   // the name changed
  kIgnored,  // nothing happens, silently (a full name, erasing an empty one)
  kBeep,     // rejected
};
NameKeyResult ApplyNameKey(NameText& text, int& position, std::uint16_t keyCode);

}  // namespace vermol
