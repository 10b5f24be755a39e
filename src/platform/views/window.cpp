/*
 * Draws a titled frame around a group of views and lets the window be picked by its number. The
 * focus decides the look: a double frame in the active colour with it, a single one in the passive
 * colour without. The palette chosen by colors maps the eight window entries to one of three
 * blocks in the owner's palette.
 */
#include "platform/views/window.h"

#include "platform/terminal/cp850_literal.h"
#include "platform/views/application_palette.h"
#include "platform/views/commands.h"

namespace vermol {

namespace {
// Corners and lines of the frame: top-left, top-right, bottom-left, bottom-right, across, down.
constexpr std::string_view kDoubleFrame = "╔╗╚╝═║"_cp850;
constexpr std::string_view kSingleFrame = "┌┐└┘─│"_cp850;
}  // namespace

Window::Window(const Rect& bounds, std::string title, int number)
    : Group(bounds), title_(std::move(title)), number_(number) {
  SetState(state::kShadow, true);
}

void Window::SetTitle(std::string title) {
  title_ = std::move(title);
  DrawView();
}

Rect Window::Interior() const { return Extent().Grow(-1, -1); }

void Window::Draw() {
  const bool active = GetState(state::kFocused);
  const std::uint8_t attr = GetColor(active ? window_color::kFrameActive : window_color::kFramePassive);
  // The background stays in the passive colour even when the window is active; only the frame and
  // title change.
  FillRect(Extent(), ' ', GetColor(window_color::kFramePassive));
  const int w = Size().x;
  const int h = Size().y;
  if (frameVisible && w >= 2 && h >= 2) {
    const std::string_view f = active ? kDoubleFrame : kSingleFrame;
    // Indexing by byte works because a cp850 character is one byte; the order is that of the frame
    // strings.
    const auto c = [f](int i) { return static_cast<std::uint8_t>(f[static_cast<std::size_t>(i)]); };
    WriteChar(0, 0, c(0), attr);
    // At a width of 2 the count is 0 and WriteChar draws nothing, leaving just the corners.
    WriteChar(1, 0, c(4), attr, w - 2);
    WriteChar(w - 1, 0, c(1), attr);
    for (int y = 1; y < h - 1; ++y) {
      WriteChar(0, y, c(5), attr);
      WriteChar(w - 1, y, c(5), attr);
    }
    WriteChar(0, h - 1, c(2), attr);
    WriteChar(1, h - 1, c(4), attr, w - 2);
    WriteChar(w - 1, h - 1, c(3), attr);
    // The title gets a blank on each side, so w - 4 characters keep both corners free. At w = 20,
    // a title of 7 becomes 9 wide and starts at column 5.
    const int room = w - 4;
    if (!title_.empty() && room > 0) {
      const std::string shown = " " + title_.substr(0, static_cast<std::size_t>(room)) + " ";
      WriteText((w - static_cast<int>(shown.size())) / 2, 0, shown, attr);
    }
  }
  // The group draws last, so its views lie on top of the background and frame.
  Group::Draw();
}

Palette Window::GetPalette() const {
  static constexpr char kBlue[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
  static constexpr char kCyan[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
  static constexpr char kGray[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
  switch (colors) {
    case WindowColors::kCyan: return {kCyan, 8};
    case WindowColors::kGray: return {kGray, 8};
    case WindowColors::kBlue: break;
  }
  return {kBlue, 8};
}

void Window::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  // Number 0 never matches; otherwise a broadcast with info 0 would select an unnumbered window.
  if (event.kind == kEvBroadcast && event.command == view_command::kSelectWindowNumber && number_ != 0 &&
      event.info == number_) {
    Select();
    event.Clear();
  }
}

}  // namespace vermol
