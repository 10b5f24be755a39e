/*
 * Shows a text in a window that scrolls and can print it. A command reaches the base window first,
 * then the check for the ending commands, and only then printing or the view's scrolling. The
 * window's own copy of the lines goes to the print callback, while the view draws from another.
 */
#include "reports/screens/text_window.h"

#include <algorithm>

#include "platform/views/application_palette.h"
#include "reports/screens/result_window.h"
#include "screen_kit/commands.h"

namespace vermol {

ScrollingTextView::ScrollingTextView(const Rect& bounds, std::vector<std::string> lines)
    : View(bounds), lines_(std::move(lines)) {}

void ScrollingTextView::Draw() {
  const std::uint8_t attr = GetColor(window_color::kText);
  for (int y = 0; y < Size().y; ++y) {
    FillRow(y, ' ', attr);
    // Rows past the last line stay blank, as when a text of 3 lines stands in 10 rows.
    const std::size_t line = static_cast<std::size_t>(top_ + y);
    if (line < lines_.size()) WriteText(0, y, lines_[line], attr);
  }
}

bool ScrollingTextView::Scroll(CommandId command) {
  const int rows = Size().y;
  // The last top that still fills the view: 30 lines in 10 rows give 20, so a page down from 15
  // stops there instead of at 24. A page moves one row less than the height, which keeps one line
  // in sight.
  const int lastTop = std::max(0, static_cast<int>(lines_.size()) - rows);
  switch (command) {
    case cmd::kNextLine: top_ = std::min(top_ + 1, lastTop); break;
    case cmd::kPrevLine: top_ = std::max(top_ - 1, 0); break;
    case cmd::kNextPage: top_ = std::min(top_ + rows - 1, lastTop); break;
    case cmd::kPrevPage: top_ = std::max(top_ - (rows - 1), 0); break;
    case cmd::kFirstLine: top_ = 0; break;
    case cmd::kLastLine: top_ = lastTop; break;
    default: return false;
  }
  DrawView();
  return true;
}

ScrollingTextWindow::ScrollingTextWindow(const Rect& bounds, const Rect& textBounds, std::string title,
                                         std::vector<std::string> lines, Print print)
    : StandardWindow(bounds, title), title_(std::move(title)), lines_(lines), print_(std::move(print)),
      text_(textBounds, std::move(lines)) {
  Insert(&text_);
}

void ScrollingTextWindow::HandleEvent(Event& event) {
  StandardWindow::HandleEvent(event);
  if (TakeEndingCommand(*this, event) || event.kind != kEvCommand) return;
  if (event.command == cmd::kPrint) {
    event.Clear();
    print_(title_, lines_);
  } else if (text_.Scroll(event.command)) {
    event.Clear();
  }
}

}  // namespace vermol
