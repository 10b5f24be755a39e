#pragma once
// A fixed text in a dialog, laid out by LayoutStaticText; only as many rows as the view has show.
#include <string>

#include "platform/views/view.h"

namespace vermol {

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
