#pragma once
// The 63 colour attributes of the application, in the standard layout every view palette maps
// into: 1 desktop background; 2-7 status line (normal, disabled, shortcut, selected, selected
// disabled, selected shortcut); 8-15 blue windows; 16-23 cyan windows; 24-31 gray windows;
// 32-63 dialogs.
#include <string_view>

namespace vermol {

enum class PaletteKind { kColour = 0, kBlackWhite = 1, kMonochrome = 2 };

// The 63 attributes of a kind (entry n at index n - 1).
std::string_view ApplicationPalette(PaletteKind kind);

// Entries of a window palette (8 entries; blue maps to 8-15, cyan to 16-23, gray to 24-31).
namespace window_color {
inline constexpr int kFramePassive = 1;  // frame and title of a window that is not active; also
                                         // the normal text of plain views inside a window
inline constexpr int kFrameActive = 2;
inline constexpr int kFrameIcon = 3;
inline constexpr int kHighlight = 4;     // highlighted text of plain views (a chosen row)
inline constexpr int kText = 1;
}  // namespace window_color

// Entries of the dialog palette (32 entries mapping to 32-63).
namespace dialog_color {
inline constexpr int kFramePassive = 1;
inline constexpr int kFrameActive = 2;
inline constexpr int kFrameIcon = 3;
inline constexpr int kStaticText = 6;
inline constexpr int kLabelNormal = 7;
inline constexpr int kLabelHighlight = 8;
inline constexpr int kLabelShortcut = 9;
inline constexpr int kButtonNormal = 10;
inline constexpr int kButtonDefault = 11;
inline constexpr int kButtonSelected = 12;
inline constexpr int kButtonDisabled = 13;
inline constexpr int kButtonShortcut = 14;
inline constexpr int kButtonShadow = 15;
inline constexpr int kInputNormal = 19;
inline constexpr int kInputSelected = 20;
inline constexpr int kInputArrows = 21;
}  // namespace dialog_color

}  // namespace vermol
