/*
 * Paints the about text through one view that covers the whole window; the window owns that view
 * and also inserts it as its child.
 */
#include "shell/about_window.h"

#include "platform/views/application_palette.h"
#include "shell/about_text.h"

namespace vermol {

AboutView::AboutView(const Rect& bounds) : View(bounds) {}

void AboutView::Draw() {
  const std::uint8_t attr = GetColor(window_color::kText);
  for (int y = 0; y < Size().y; ++y) {
    FillRow(y, ' ', attr);
    // The test keeps the index inside the array: rows from 23 down stay blank in a taller window.
    if (y < kAboutLines) WriteText(0, y, kAboutText[static_cast<std::size_t>(y)], attr);
  }
}

AboutWindow::AboutWindow(const Rect& bounds) : Window(bounds, "", 0) {
  frameFlags = 0;
  frameVisible = false;
  SetShadow(false);
  // Covers the window frame included.
  aboutView_ = std::make_unique<AboutView>(Extent());
  Insert(aboutView_.get());
}

AboutWindow::~AboutWindow() { aboutView_.reset(); }

}  // namespace vermol
