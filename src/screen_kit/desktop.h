#pragma once
// A desktop: a group over a plain background that cycles its windows. The application's, between
// the header line and the status line, where every window opens; and the profile editor's.
#include <memory>

#include "platform/views/group.h"

namespace vermol {

class Background : public View {
 public:
  Background(const Rect& bounds, char pattern);
  void Draw() override;
  Palette GetPalette() const override;

 private:
  char pattern_;
};

class Desktop : public Group {
 public:
  explicit Desktop(const Rect& bounds);
  ~Desktop() override;

  // Command 7 selects the next window, command 8 puts the current one behind the others.
  void HandleEvent(Event& event) override;

 private:
  std::unique_ptr<Background> background_;
};

}  // namespace vermol
