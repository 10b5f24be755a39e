/*
 * Draws one report page row by row, reading the lines from the caller's pages at each draw, so
 * those pages must outlive the view.
 */
#include "reports/screens/report_page_view.h"

#include "platform/views/application_palette.h"

namespace vermol {

ReportPageView::ReportPageView(const Rect& bounds, const ReportPages& pages, int page)
    : View(bounds), pages_(pages), page_(page) {}

void ReportPageView::Draw() {
  const std::uint8_t attr = GetColor(window_color::kText);
  for (int y = 0; y < Size().y; ++y) {
    FillRow(y, ' ', attr);
    if (y < ReportPages::kLines) WriteText(0, y, pages_.line(page_, y + 1), attr);
  }
}

}  // namespace vermol
