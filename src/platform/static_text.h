#pragma once
// A fixed text in a dialog: character 13 ends a line, a line starting with character 3 is
// centred, lines longer than the view wrap at blanks; only as many rows as the view has show.
#include <string>
#include <string_view>
#include <vector>

#include "platform/view.h"

namespace vermol {

// The rows a text occupies in a width-column area of at most maxRows rows; each row is exactly
// width bytes (blank-padded, centring applied). A word longer than the width is cut.
std::vector<std::string> LayoutStaticText(std::string_view cp850, int width, int maxRows);

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string text);
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  // All rows in dialog palette entry 6 (static text).
  void Draw() override;
  Palette GetPalette() const override;

 private:
  std::string text_;
};

}  // namespace vermol
