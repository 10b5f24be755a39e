/*
 * Computes positions and picks titles and buttons from the option word, without touching any view.
 * The low two bits choose the title and separate higher bits choose the buttons, so both can be
 * read from the same value independently.
 */
#include "dialogs/message_box_layout.h"

#include <algorithm>
#include <array>

#include "platform/system/message_sink.h"
#include "screen_kit/commands.h"

namespace vermol {

BoxPlacement CentredBox(int desktopWidth, int desktopHeight, int width, int height) {
  return BoxPlacement{(desktopWidth - width) / 2, (desktopHeight - height) / 2, width, height};
}

std::string_view MessageBoxTitle(std::uint16_t options) {
  static constexpr std::array<std::string_view, 4> kTitles{"Attention", "Erreur", "Information",
                                                           "Confirmer"};
  // The mask keeps the index within 0..3 whatever the button bits are: options 0402h give
  // "Information" here and a single OK button below.
  return kTitles[options & 3];
}

std::vector<ButtonSpec> MessageButtons(std::uint16_t options) {
  struct Choice {
    std::uint16_t bit;
    ButtonSpec button;
  };
  // The table's order is the order on screen, and its first match becomes the button that is
  // current when the box opens.
  static constexpr std::array<Choice, 4> kChoices{
      Choice{msg::kYesButton, {"~O~ui", cmd::kYes}},
      Choice{msg::kNoButton, {"~N~on", cmd::kNo}},
      Choice{msg::kOkButton, {"O~K~", cmd::kOk}},
      Choice{msg::kCancelButton, {"ESC", cmd::kCancel}},
  };
  std::vector<ButtonSpec> buttons;
  for (const Choice& c : kChoices) {
    if ((options & c.bit) != 0) buttons.push_back(c.button);
  }
  return buttons;
}

std::vector<int> ButtonColumns(int dialogWidth, int count) {
  // The last button has no gap after it. Two buttons in a width of 56 take 2 * 12 - 2 = 22 columns
  // and start at 17 and 29; a count of 0 gives an empty list.
  const int rowWidth = count * (kButtonWidth + kButtonGap) - kButtonGap;
  std::vector<int> columns;
  int x = (dialogWidth - rowWidth) / 2;
  for (int i = 0; i < count; ++i) {
    columns.push_back(x);
    x += kButtonWidth + kButtonGap;
  }
  return columns;
}

int DisplayedLength(std::string_view label) {
  return static_cast<int>(label.size() - static_cast<std::size_t>(std::count(label.begin(), label.end(), '~')));
}

}  // namespace vermol
