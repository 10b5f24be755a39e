/*
 * Shows a text broken into rows to fit the view, laid out anew on each Draw so that new text or
 * new bounds need only a repaint.
 */
#include "platform/views/static_text.h"

#include "platform/terminal/text_layout.h"
#include "platform/views/application_palette.h"

namespace vermol {

StaticText::StaticText(const Rect& bounds, std::string text) : View(bounds), text_(std::move(text)) {}

void StaticText::SetText(std::string text) {
  text_ = std::move(text);
  DrawView();
}

void StaticText::Draw() {
  const std::uint8_t attr = GetColor(1);
  const std::vector<std::string> rows = LayoutStaticText(text_, Size().x, Size().y);
  // Counts the view's rows, not the text's, so rows below a short text are blanked.
  for (int y = 0; y < Size().y; ++y) {
    FillRow(y, ' ', attr);
    if (y < static_cast<int>(rows.size())) WriteText(0, y, rows[static_cast<std::size_t>(y)], attr);
  }
}

Palette StaticText::GetPalette() const {
  static constexpr char kStatic[] = {static_cast<char>(dialog_color::kStaticText)};
  return {kStatic, 1};
}

}  // namespace vermol
