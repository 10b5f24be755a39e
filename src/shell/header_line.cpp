#include "shell/header_line.h"

namespace vermol {

namespace {
constexpr int kHeaderColor = 2;  // application entry 2, as the status line's normal text
}  // namespace

ClockView::ClockView(const Rect& bounds) : View(bounds) {}

void ClockView::Update(const DateTime& now) {
  const std::string shown = clock_.text;
  UpdateClockText(clock_, now);
  // The same text needs no new paint: idle passes within one second (the loading steps) cost none.
  if (clock_.text != shown) DrawView();
}

void ClockView::Draw() {
  const std::uint8_t attr = GetColor(kHeaderColor);
  FillRow(0, ' ', attr);
  WriteText(0, 0, clock_.text, attr);
}

HeaderLine::HeaderLine(const Rect& bounds) : Group(bounds) {
  options = 0;  // never takes the focus from the desktop
  Rect clockBounds = Extent();
  clockBounds.a.x = clockBounds.b.x - kClockWidth;
  clock_ = std::make_unique<ClockView>(clockBounds);
  Insert(clock_.get());
}

HeaderLine::~HeaderLine() { clock_.reset(); }

void HeaderLine::SetText(std::string text) {
  text_ = std::move(text);
  DrawView();
}

void HeaderLine::Draw() {
  const std::uint8_t attr = GetColor(kHeaderColor);
  FillRow(0, ' ', attr);
  WriteText(0, 0, text_, attr);
  Group::Draw();
}

}  // namespace vermol
