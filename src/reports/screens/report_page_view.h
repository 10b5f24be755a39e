#pragma once
// One page of the case report inside a result window: row r shows line r + 1 of the page, cut at
// the view's right edge; with 21 rows the page's last line stays off the screen.
#include "reports/report_pages.h"
#include "platform/views/view.h"

namespace vermol {

class ReportPageView : public View {
 public:
  ReportPageView(const Rect& bounds, const ReportPages& pages, int page);
  void Draw() override;
  int Page() const { return page_; }

 private:
  const ReportPages& pages_;
  int page_;
};

}  // namespace vermol
