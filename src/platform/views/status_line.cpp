/*
 * Shows the keys that apply in the current help context and turns those keys into commands.
 * SetContext picks one row of items, and both Draw and TranslateKey work from that choice, so no
 * key is translated before a context has been set. A message covers the row on screen but leaves
 * key translation working.
 */
#include "platform/views/status_line.h"

#include <algorithm>

#include "platform/terminal/cp850_literal.h"
#include "platform/views/program.h"

namespace vermol {

namespace {
constexpr std::uint8_t kNormal = 1;
}  // namespace

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusRow> rows) : View(bounds), rows_(std::move(rows)) {}

std::string StatusLine::Hint(HelpContextId) const { return {}; }

void StatusLine::Update() {
  const View* top = TopProgram();
  SetContext(top ? top->GetHelpCtx() : helpCtx);
}

void StatusLine::SetContext(HelpContextId helpContext) {
  // context_ starts with a default value; without contextSet_ a first call with that same value
  // would return before choosing a row.
  if (contextSet_ && helpContext == context_) return;
  contextSet_ = true;
  context_ = helpContext;
  row_ = nullptr;
  for (const StatusRow& row : rows_) {
    if (helpContext >= row.minContext && helpContext <= row.maxContext) {
      row_ = &row;
      break;
    }
  }
  DrawView();
}

bool StatusLine::TranslateKey(Event& event) const {
  if (event.kind != kEvKeyDown || !row_) return false;
  for (const StatusItem& item : row_->items) {
    if (item.keyCode == event.keyCode) {
      event = Event::Command(item.command);
      return true;
    }
  }
  return false;
}

void StatusLine::ShowMessage(std::string text) {
  message_ = std::move(text);
  DrawView();
}

void StatusLine::ClearMessage() {
  if (message_.empty()) return;
  message_.clear();
  DrawView();
}

void StatusLine::Draw() {
  const std::uint8_t attr = GetColor(kNormal);
  const int width = Size().x;
  FillRow(0, ' ', attr);
  if (!message_.empty()) {
    // The text starts at column 1, so width - 1 bytes fit; max keeps a width of 0 from becoming a
    // huge unsigned length.
    WriteText(1, 0, message_.substr(0, static_cast<std::size_t>(std::max(width - 1, 0))), attr);
    return;
  }
  int x = 0;
  if (row_) {
    for (const StatusItem& item : row_->items) {
      if (item.text.empty()) continue;
      const int length = static_cast<int>(item.text.size()) + 2;
      // Skips just this item, so a shorter one later may still fit. At width 80 and x = 70, a text
      // of 8 needs 10 columns and is left out, while one of 7 ends at 79 and is shown.
      if (x + length >= width) continue;
      WriteText(x, 0, " " + item.text + " ", attr);
      x += length;
    }
  }
  if (x < width - 2) {
    const std::string hint = Hint(context_);
    if (!hint.empty()) WriteText(x, 0, std::string("│ "_cp850) + hint, attr);
  }
}

Palette StatusLine::GetPalette() const {
  static constexpr char kStatus[] = "\x02\x03\x04\x05\x06\x07";
  return {kStatus, 6};
}

}  // namespace vermol
