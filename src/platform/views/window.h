#pragma once
// A framed group with a title on its top border row. Subviews use window coordinates, so the
// interior starts at (1, 1); Interior() gives it.
#include <cstdint>
#include <string>

#include "platform/views/group.h"

namespace vermol {

enum class WindowColors { kBlue, kCyan, kGray };

namespace frame {
inline constexpr std::uint8_t kMove = 0x01;
inline constexpr std::uint8_t kGrow = 0x02;
inline constexpr std::uint8_t kClose = 0x04;
inline constexpr std::uint8_t kZoom = 0x08;
}  // namespace frame

class Window : public Group {
 public:
  // Blue colours, a shadow and no frame controls (this system moves no windows).
  Window(const Rect& bounds, std::string title, int number = 0);

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  int Number() const { return number_; }
  // Frame controls asked for; recorded only: no window of this system is moved, resized,
  // closed or zoomed with the frame, so none is drawn or handled.
  std::uint8_t frameFlags = 0;
  WindowColors colors = WindowColors::kBlue;
  void SetShadow(bool on) { SetState(state::kShadow, on); }
  // Whether the border is drawn (it still takes its row and columns).
  bool frameVisible = true;
  Rect Interior() const;

  // Fills the window, draws the frame (double lines when focused, single otherwise) with the
  // title centred on the top row and cut to the width, then the subviews.
  void Draw() override;
  Palette GetPalette() const override;
  // Takes the "select window n" broadcast (cmd 55) when n is this window's number.
  void HandleEvent(Event& event) override;

 private:
  std::string title_;
  int number_;
};

}  // namespace vermol
