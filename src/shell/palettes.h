#pragma once
// The application's three looks: 63 attributes each (background high nibble, foreground low),
// entry 1 the desktop, 2-7 the status line, 8-15 blue, 16-23 cyan, 24-31 gray windows, 32-63 dialogs.
#include <array>
#include <cstdint>

namespace vermol {

enum class PaletteKind { kColour = 0, kBlackWhite = 1, kMonochrome = 2 };

using ApplicationPalette = std::array<std::uint8_t, 63>;  // index 0 is entry 1

const ApplicationPalette& PaletteFor(PaletteKind kind);
// Any command-line parameter selects the monochrome look.
PaletteKind PaletteKindFor(int parameterCount);

}  // namespace vermol
