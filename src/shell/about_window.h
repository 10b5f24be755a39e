#pragma once
// The face of the main screen: a frameless window over the whole desktop showing the about text.
#include <memory>

#include "platform/views/window.h"

namespace vermol {

class AboutView : public View {
 public:
  explicit AboutView(const Rect& bounds);
  // Every row blank in the window's normal text colour, text lines 0..22 from column 0.
  void Draw() override;
};

class AboutWindow : public Window {
 public:
  explicit AboutWindow(const Rect& bounds);
  ~AboutWindow() override;

 private:
  std::unique_ptr<AboutView> aboutView_;
};

}  // namespace vermol
