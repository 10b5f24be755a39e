#pragma once
// The arithmetic of the message box and the input box: sizes, centring on the desktop, the title
// chosen by the options and the centred row of buttons.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/views/commands.h"

namespace vermol {

struct BoxPlacement {
  int x, y, width, height;  // in desktop coordinates
};

inline constexpr int kMessageBoxWidth = 56;
inline constexpr int kMessageBoxHeight = 8;
inline constexpr int kInputBoxWidth = 41;
inline constexpr int kInputBoxHeight = 5;
inline constexpr int kButtonWidth = 10;
inline constexpr int kButtonHeight = 2;
inline constexpr int kButtonGap = 2;

// A box of the given size centred on the desktop (integer division, truncating).
BoxPlacement CentredBox(int desktopWidth, int desktopHeight, int width, int height);

// "Attention", "Erreur", "Information" or "Confirmer" by the two lowest option bits.
std::string_view MessageBoxTitle(std::uint16_t options);

struct ButtonSpec {
  std::string_view text;  // "~" marks the hot key
  CommandId command;
};
// One button per option bit 0100h, 0200h, 0400h, 0800h that is set, in that order.
std::vector<ButtonSpec> MessageButtons(std::uint16_t options);
// The columns of `count` buttons centred in a dialog of the given width.
std::vector<int> ButtonColumns(int dialogWidth, int count);

// Characters of a label as shown, without the "~" marks.
int DisplayedLength(std::string_view label);

}  // namespace vermol
