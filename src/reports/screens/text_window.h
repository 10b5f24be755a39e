#pragma once
// A text read back over the result windows (a remedy's explanation, a visit, two visits compared):
// its lines scroll, F9 prints them, and the result windows' ending commands close it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/views/view.h"
#include "screen_kit/standard_window.h"

namespace vermol {

// Lines of text from a top line that the arrows and the page keys move.
class ScrollingTextView : public View {
 public:
  ScrollingTextView(const Rect& bounds, std::vector<std::string> lines);
  void Draw() override;
  // Down, Up, PgDn, PgUp, Home or End; returns whether the command was one of them.
  bool Scroll(CommandId command);
  int Top() const { return top_; }

 private:
  std::vector<std::string> lines_;
  int top_ = 0;
};

// `textBounds` within the window's own; each window prints its text its own way (in one piece, or
// in pages).
class ScrollingTextWindow : public StandardWindow {
 public:
  using Print = std::function<void(std::string_view title, const std::vector<std::string>& lines)>;

  ScrollingTextWindow(const Rect& bounds, const Rect& textBounds, std::string title, std::vector<std::string> lines,
                      Print print);
  void HandleEvent(Event& event) override;

 private:
  std::string title_;
  std::vector<std::string> lines_;  // as printed
  Print print_;
  ScrollingTextView text_;
};

}  // namespace vermol
