#pragma once
// A label in front of a field: a text with "~" marks, a link to the view it names, and a
// highlighted flag (drawn in the highlight colour, as it also is while the linked view has the focus).
#include <string>

#include "platform/views/view.h"

namespace vermol {

class Label : public View {
 public:
  // Post-process: Alt with its hot letter focuses the link.
  Label(const Rect& bounds, std::string text, View* link);

  const std::string& Text() const { return text_; }
  View* Link() const { return link_; }
  bool light = false;  // highlighted

  // A blank, then the text; normal or highlight colour, hot letter in the shortcut colour.
  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;

 protected:
  View* link_;

 private:
  std::string text_;
};

}  // namespace vermol
